/*
 * Keeps named JSON objects in memory and stores each as one file in the data folder. getLocal
 * checks the name, then returns the instance already open for that path or creates and loads a new
 * one under the registry lock. Changes to data reach the disk through flush, which encodes and
 * writes atomically. A stored file that cannot be read is moved aside; while that move has not
 * succeeded, _badFileInPlace makes flush retry it and refuse to write.
 */
#include "platform/storage/SharedObject.h"

#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace tov {
namespace {

// Open objects by full file path, so the same name under another data folder is a different
// object. The weak pointers let an object die with its last holder.
struct OpenObjects {
    std::mutex mutex;
    std::map<std::filesystem::path, std::weak_ptr<SharedObject>> byFile;
};

OpenObjects& openObjects() {
    static OpenObjects o;
    return o;
}

void logLine(const std::string& name, const std::string& text) {
    Log::write("[Storage] storage object \"" + name + "\": " + text);
}

}  // namespace

SharedObject::SharedObject(Token, std::string name, std::filesystem::path file)
    : _name(std::move(name)), _file(std::move(file)) {}

bool SharedObject::isValidName(const std::string& name) {
    // The name becomes part of a path, so dot names and separators, which could lead out of the
    // data folder, are refused along with control characters.
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    if (!isValidName(name)) {
        Log::write("[Storage] refused storage object name of " + std::to_string(name.size()) +
                   " characters: it cannot be a file name");
        return nullptr;
    }
    std::filesystem::path file = Paths::dataDir() / (name + ".json");
    auto& open = openObjects();
    std::lock_guard lock(open.mutex);
    std::erase_if(open.byFile, [](const auto& entry) { return entry.second.expired(); });
    // operator[] adds an empty entry for a new path; its lock() gives null, and the entry is
    // filled in below.
    if (auto existing = open.byFile[file].lock()) return existing;
    auto object = std::make_shared<SharedObject>(Token{}, name, file);
    // Loading happens under the lock, so a second caller for the same name waits and then gets the
    // loaded object, not a copy of its own.
    object->load();
    open.byFile[file] = object;
    return object;
}

std::optional<nlohmann::json> SharedObject::decode(std::string_view bytes, std::string* why) {
    bool tooDeep = false;
    // Returning false makes the parser drop the value. The flag stays set, so everything after the
    // first value that is too deep is dropped as well and the tree stops growing.
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    auto data = nlohmann::json::parse(bytes.begin(), bytes.end(), limitDepth, false);
    const char* problem = nullptr;
    // Must be tested first: dropped values change the result, which could otherwise be reported as
    // bad JSON or pass as a smaller object. The final false passed to parse turns syntax errors
    // into a discarded value instead of an exception.
    if (tooDeep) {
        problem = "nested too deep";
    } else if (data.is_discarded()) {
        problem = bytes.empty() ? "empty file" : "not valid JSON";
    } else if (!data.is_object()) {
        problem = "not a JSON object";
    }
    if (problem) {
        if (why) *why = problem;
        return std::nullopt;
    }
    return data;
}

std::string SharedObject::encode(const nlohmann::json& data) {
    // Compact output with non-ASCII text left as it is. Without the replace handler, dump would
    // throw on invalid UTF-8.
    return data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SharedObject::load() {
    std::error_code error;
    auto bytes = Files::readAll(_file, error, FileLimits::kStorageObject);
    // No file can be there: a fresh object.
    if (!bytes && (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory))
        return;
    std::string why = bytes ? "" : error.message();
    if (bytes) {
        if (auto stored = decode(*bytes, &why)) {
            data = std::move(*stored);
            return;
        }
    }
    logLine(_name, "warning: stored file is unreadable (" + why + "), starting empty");
    // Remembers a failed move so that flush does not write over the bad file.
    _badFileInPlace = !moveAside();
}

// Keeps a damaged file for inspection under the first free "<file>.corrupt-<n>".
bool SharedObject::moveAside() {
    std::string why;
    if (auto aside = Files::keepAside(_file, &why)) {
        logLine(_name, "the unreadable file was kept as " + aside->filename().string());
        return true;
    }
    logLine(_name, "cannot keep the unreadable file aside: " + why);
    return false;
}

bool SharedObject::flush() {
    if (!data.is_object()) {
        logLine(_name, "not written: data must be an object");
        return false;
    }
    if (_badFileInPlace) {
        _badFileInPlace = !moveAside();
        if (_badFileInPlace) {
            logLine(_name, "not written: the unreadable stored file is still in place");
            return false;
        }
    }
    std::string bytes = encode(data);
    // A larger file would be written without trouble but rejected by the next load, which reads
    // with this same limit.
    if (bytes.size() > FileLimits::kStorageObject) {
        logLine(_name,
                "not written: " + std::to_string(bytes.size()) + " bytes would be too large to read back");
        return false;
    }
    std::string why;
    if (Files::writeAtomically(_file, bytes, &why)) return true;
    logLine(_name, "not written: " + why);
    return false;
}

bool SharedObject::clear() {
    // data is emptied even if the removal below fails. A file that does not exist sets no error
    // and counts as success.
    data = nlohmann::json::object();
    std::error_code ec;
    std::filesystem::remove(_file, ec);
    if (!ec) return true;
    logLine(_name, "cannot remove the stored file: " + ec.message());
    return false;
}

}  // namespace tov
