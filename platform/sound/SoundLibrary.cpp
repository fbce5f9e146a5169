/*
 * Turns the JSON sound manifest into a map from asset name to file path. load reads the file and
 * hands its text to parse, which checks the entries one at a time and skips a bad one without
 * dropping the rest. Problems gather in a list, which load writes to the log. The sound files
 * themselves are not opened here.
 */
#include "platform/sound/SoundLibrary.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"

namespace tov {
namespace {

// Asset files must stay inside the manifest's folder.
bool isPlainRelative(const std::string& file) {
    if (file.empty()) return false;
    const std::filesystem::path p(file);
    if (p.is_absolute()) return false;
    for (const auto& part : p) {
        // Compares whole path parts, so "a/../b.wav" is refused even though it ends up inside the
        // folder, while "a..b.wav" passes.
        if (part == "..") return false;
    }
    return true;
}

// A missing key and a value of another type both give "", so {"name": 5} fails the same check as
// an entry with no name.
std::string textField(const nlohmann::json& item, const char* key) {
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

SoundLibrary SoundLibrary::parse(std::string_view json, const std::string& folder,
                                 std::vector<std::string>& problems) {
    SoundLibrary library;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        problems.push_back("not valid JSON at byte " + std::to_string(e.byte));
        return library;
    } catch (const nlohmann::json::exception&) {  // e.g. a number out of range
        problems.push_back("not valid JSON (a value out of range)");
        return library;
    }
    const auto sounds = doc.is_object() ? doc.find("sounds") : doc.end();
    if (!doc.is_object() || sounds == doc.end() || !sounds->is_array()) {
        problems.push_back("no \"sounds\" list");
        return library;
    }
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        const nlohmann::json& item = (*sounds)[i];
        const std::string where = "entry " + std::to_string(i);
        if (!item.is_object()) {
            problems.push_back(where + " is not an object");
            continue;
        }
        Entry e{textField(item, "name"), textField(item, "file"), "", false, textField(item, "about")};
        if (e.name.empty() || !isPlainRelative(e.file)) {
            problems.push_back(where + " needs a name and a file inside the manifest's folder");
            continue;
        }
        // Checked before the emplace below, which would drop a repeat without a word.
        if (library._entries.count(e.name) != 0) {
            problems.push_back(where + " repeats the name \"" + e.name + "\"; the first is kept");
            continue;
        }
        const auto loop = item.find("loop");
        // Only a JSON true counts; 1 or "true" leaves loop off.
        e.loop = loop != item.end() && loop->is_boolean() && loop->get<bool>();
        e.path = (std::filesystem::path(folder) / e.file).string();
        // The pair's key is built before its value, so e.name is copied before e is moved from.
        library._entries.emplace(e.name, std::move(e));
    }
    return library;
}

SoundLibrary SoundLibrary::load(const std::string& manifestPath) {
    std::error_code error;
    const auto text = Files::readAll(manifestPath, error, FileLimits::kSoundManifest);
    if (!text) {
        Log::write("[Sound] cannot read the sound manifest " + manifestPath + ": " + error.message());
        return {};
    }
    std::vector<std::string> problems;
    SoundLibrary library = parse(*text, std::filesystem::path(manifestPath).parent_path().string(), problems);
    for (const std::string& p : problems) Log::write("[Sound] " + manifestPath + ": " + p);
    return library;
}

// Unlike parse, this overwrites an entry of the same name and does not check the path.
void SoundLibrary::add(const std::string& name, const std::string& path) {
    _entries[name] = Entry{name, std::filesystem::path(path).filename().string(), path, false, ""};
}

// The pointer leads into the map: it stays good while other names are added, but add with the same
// name changes the entry under it.
const SoundLibrary::Entry* SoundLibrary::find(const std::string& name) const {
    const auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const auto& [name, entry] : _entries) out.push_back(name);
    return out;
}

}  // namespace tov
