#include "platform/device/DesktopSaveDialog.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxNumberedNames = 1000;

enum class Replace { Yes, No };

// A plain file name: nothing that could lead out of the folder it is put in.
bool plainFileName(const std::string& name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string errorText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes to a temporary file beside the target, syncs it, then renames it into place: a reader
// sees no file or the whole file. Returns the error, or "" on success. With Replace::No an
// existing target is left alone and the error is "exists".
std::string writeAtomically(const fs::path& target, const std::vector<std::uint8_t>& bytes, Replace replace) {
    static std::atomic<unsigned> counter{0};
    fs::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                            std::to_string(::getpid()) + "-" + std::to_string(counter++));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errorText("cannot create a file there");
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    std::string error = written ? "" : errorText("cannot write the file");
    if (::close(fd) != 0 && error.empty()) error = errorText("cannot write the file");
    if (error.empty()) {
        int moved = replace == Replace::Yes
                        ? ::rename(temp.c_str(), target.c_str())
                        : ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        if (moved != 0) error = errno == EEXIST ? "exists" : errorText("cannot put the file in place");
    }
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}

std::string ensureFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return ec ? "cannot create " + folder.string() + ": " + ec.message() : "";
}

// "name.ext", then "name-1.ext", "name-2.ext" ... until one is free.
SaveDialog::Result saveUnique(const fs::path& folder, const std::string& name,
                              const std::vector<std::uint8_t>& bytes) {
    if (auto error = ensureFolder(folder); !error.empty()) return {false, "", error};
    fs::path proposed(name);
    std::string stem = proposed.stem().string();
    std::string extension = proposed.extension().string();
    for (int n = 0; n <= kMaxNumberedNames; ++n) {
        fs::path target = folder / (n == 0 ? name : stem + "-" + std::to_string(n) + extension);
        std::string error = writeAtomically(target, bytes, Replace::No);
        if (error.empty()) return {true, target.string(), ""};
        if (error != "exists") return {false, "", error};
    }
    return {false, "", "no free file name for " + name};
}

SaveDialog::Result saveReplacing(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    if (auto error = ensureFolder(target.parent_path()); !error.empty()) return {false, "", error};
    std::string error = writeAtomically(target, bytes, Replace::Yes);
    return {error.empty(), error.empty() ? target.string() : "", error};
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: "$HOME/..." or an absolute path.
std::optional<std::string> userDirsPictures(const fs::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0 && !home.empty()) return home + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return std::nullopt;
}

}  // namespace

DesktopSaveDialog::DesktopSaveDialog(Device::Environment env)
    : _env(env ? std::move(env) : Device::Environment(Device::processEnvironment)) {}

DesktopSaveDialog::~DesktopSaveDialog() {
    _dialog.terminate();
}

std::optional<std::string> DesktopSaveDialog::picturesFolder() const {
    std::string home = _env("HOME");
    std::string config = _env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        if (auto folder = userDirsPictures(fs::path(config) / "user-dirs.dirs", home)) return folder;
    }
    if (home.empty()) return std::nullopt;
    return home + "/Pictures";
}

void DesktopSaveDialog::save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) {
    if (!plainFileName(proposedName)) return deliver({false, "", "not a plain file name"}, std::move(done));
    if (!_targetFolder.empty()) {
        return deliver(saveReplacing(fs::path(_targetFolder) / proposedName, bytes), std::move(done));
    }
    auto pictures = picturesFolder();
    auto program = DesktopDialog::locate(_env);
    if (!program) {
        if (!pictures) return deliver({false, "", "no pictures folder"}, std::move(done));
        return deliver(saveUnique(*pictures, proposedName, bytes), std::move(done));
    }
    std::string suggested = pictures ? *pictures + "/" + proposedName : proposedName;
    std::vector<std::string> args = {"--file-selection", "--save", "--confirm-overwrite",
                                     "--title=Save the picture", "--filename=" + suggested};
    bool started = _job.start([this, program = *program, args, bytes = std::move(bytes), done]() {
        DesktopDialog::Result answer = _dialog.run(program, args);
        std::string chosen = answer.output.substr(0, answer.output.find('\n'));
        Result result;
        if (answer.exitCode == 1) {
            result = {false, "", "cancelled"};
        } else if (answer.exitCode != 0 || chosen.empty() || chosen.front() != '/') {
            result = {false, "", "the file dialog failed"};
        } else {
            // The dialog has asked before replacing a file.
            result = saveReplacing(chosen, bytes);
        }
        return std::function<void()>([this, result, done] { finish(result, done); });
    });
    if (!started) deliver({false, "", "a save dialog is open already"}, std::move(done));
}

void DesktopSaveDialog::deliver(Result result, Done done) {
    _deferred.after(0, [this, result = std::move(result), done = std::move(done)] { finish(result, done); });
}

void DesktopSaveDialog::finish(const Result& result, const Done& done) {
    if (result.ok) {
        Log::write("[Platform] saved " + result.path);
    } else {
        Log::write("[Platform] save failed: " + result.error);
    }
    if (done) done(result);
}

}  // namespace tov
