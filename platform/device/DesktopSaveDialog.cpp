/*
 * Saves a picture to a fixed folder, to a path chosen in the desktop's dialog, or to the pictures
 * folder when no dialog can be shown. save() picks the route; the direct ones write at once and
 * hand their result to deliver(), while the dialog runs and writes inside _job, which returns a
 * closure that reports the result. Both ways end in finish(), which logs the outcome and calls the
 * caller's handler, so that handler does not run inside save().
 */
#include "platform/device/DesktopSaveDialog.h"

#include <filesystem>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/UserDirs.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxNumberedNames = 1000;

// A plain file name: nothing that could lead out of the folder it is put in.
bool plainFileName(const std::string& name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// A picture is readable by others, like any file the user saves.
Files::WriteResult writePicture(const fs::path& target, const std::vector<std::uint8_t>& bytes,
                                Files::Existing existing, std::string& error) {
    std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Files::write(target, content, {.existing = existing, .mode = 0644}, &error);
}

// "name.ext", then "name-1.ext", "name-2.ext" ... until one is free.
SaveDialog::Result saveUnique(const fs::path& folder, const std::string& name,
                              const std::vector<std::uint8_t>& bytes) {
    // The number goes before the last extension only: "a.tar.gz" splits into "a.tar" and ".gz" and
    // gives "a.tar-1.gz".
    fs::path proposed(name);
    std::string stem = proposed.stem().string();
    std::string extension = proposed.extension().string();
    for (int n = 0; n <= kMaxNumberedNames; ++n) {
        fs::path target = folder / (n == 0 ? name : stem + "-" + std::to_string(n) + extension);
        std::string error;
        // Keep leaves an existing file alone, so trying the write is itself the test for a free
        // name. A result that is neither Written nor Failed moves on to the next number; a failure
        // ends the search, as another name would not help.
        auto written = writePicture(target, bytes, Files::Existing::Keep, error);
        if (written == Files::WriteResult::Written) return {true, target.string(), ""};
        if (written == Files::WriteResult::Failed) return {false, "", error};
    }
    return {false, "", "no free file name for " + name};
}

SaveDialog::Result saveReplacing(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (writePicture(target, bytes, Files::Existing::Replace, error) == Files::WriteResult::Written)
        return {true, target.string(), ""};
    return {false, "", error};
}

}  // namespace

DesktopSaveDialog::DesktopSaveDialog(Device::Environment env)
    : _env(env ? std::move(env) : Device::Environment(Device::processEnvironment)) {}

// Ending the dialog first lets run() return; _job is then joined as the members are destroyed,
// without waiting for the player to answer.
DesktopSaveDialog::~DesktopSaveDialog() {
    _dialog.terminate();
}

std::optional<std::string> DesktopSaveDialog::picturesFolder() const {
    std::string home = _env("HOME");
    std::string config = _env("XDG_CONFIG_HOME");
    // The XDG default when XDG_CONFIG_HOME is unset or empty.
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        if (auto folder = UserDirs::find(fs::path(config) / "user-dirs.dirs", "XDG_PICTURES_DIR", home))
            return folder->string();
    }
    if (home.empty()) return std::nullopt;
    return home + "/Pictures";
}

void DesktopSaveDialog::save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) {
    // Checked before any route is chosen, since the name is joined to a folder path on each of
    // them.
    if (!plainFileName(proposedName)) return deliver({false, "", "not a plain file name"}, std::move(done));
    if (!_targetFolder.empty()) {
        return deliver(saveUnique(_targetFolder, proposedName, bytes), std::move(done));
    }
    auto pictures = picturesFolder();
    auto program = DesktopDialog::locate(_env);
    if (!program) {
        if (!pictures) return deliver({false, "", "no pictures folder"}, std::move(done));
        return deliver(saveUnique(*pictures, proposedName, bytes), std::move(done));
    }
    // Without a pictures folder the dialog gets the bare name and starts in a folder of its own
    // choosing.
    std::string suggested = pictures ? *pictures + "/" + proposedName : proposedName;
    std::vector<std::string> args = {"--file-selection", "--save", "--confirm-overwrite",
                                     "--title=Save the picture", "--filename=" + suggested};
    // done is copied, not moved, because it is still needed below when the job does not start. The
    // work captures this, so the object must outlive it.
    bool started = _job.start([this, program = *program, args, bytes = std::move(bytes), done]() {
        DesktopDialog::Result answer = _dialog.run(program, args);
        // The program ends the path with a newline; without one find() gives npos and the whole
        // output is taken.
        std::string chosen = answer.output.substr(0, answer.output.find('\n'));
        Result result;
        // zenity exits with 1 when the player cancels, which is reported apart from a real
        // failure.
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
    // Even results known at once are deferred, so callers see the same order of events on every
    // route.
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
