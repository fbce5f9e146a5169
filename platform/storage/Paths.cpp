/*
 * Works out the folders for data, documents and the user's home. Each lookup tries an override
 * first, then the environment or the desktop's configuration, then a fixed default, and does so
 * afresh on every call. The overrides live in one mutex-guarded object shared by the whole
 * process, where an empty path means none is set.
 */
#include "platform/storage/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/storage/UserDirs.h"

namespace tov {
namespace {

struct Overrides {
    std::mutex mutex;
    std::filesystem::path data;
    std::filesystem::path documents;
    std::filesystem::path user;
};

Overrides& overrides() {
    static Overrides o;
    return o;
}

// The member pointer picks the field. The path is returned by value, so the copy is made while the
// lock is still held.
std::filesystem::path overrideOf(std::filesystem::path Overrides::*field) {
    auto& o = overrides();
    std::lock_guard lock(o.mutex);
    return o.*field;
}

void setOverride(std::filesystem::path Overrides::*field, const std::filesystem::path& dir) {
    auto& o = overrides();
    std::lock_guard lock(o.mutex);
    o.*field = dir;
}

// An environment folder counts only when it is absolute (relative XDG values are ignored).
std::filesystem::path absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // Testing the first character also turns away a variable that is set but empty.
    if (!value || value[0] != '/') return {};
    return value;
}

std::filesystem::path home() {
    if (auto dir = absoluteEnv("HOME"); !dir.empty()) return dir;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 and still leave found null when the user has no entry. pw_dir points
    // into buffer, so it is turned into a path before buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return "/";
}

std::filesystem::path configHome(const std::filesystem::path& homeDir) {
    std::filesystem::path config = absoluteEnv("XDG_CONFIG_HOME");
    return config.empty() ? homeDir / ".config" : config;
}

}  // namespace

std::filesystem::path Paths::dataDir() {
    if (auto dir = overrideOf(&Overrides::data); !dir.empty()) return dir;
    if (auto xdg = absoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "tovaleen";
    // Uses home() and not userDir(), so a user folder override does not move the data folder.
    return home() / ".local" / "share" / "tovaleen";
}

std::filesystem::path Paths::privateDir() {
    return dataDir();
}

std::filesystem::path Paths::documentsDir() {
    if (auto dir = overrideOf(&Overrides::documents); !dir.empty()) return dir;
    // Here the user folder override does count: it sets the default configuration folder, the
    // meaning of $HOME in user-dirs.dirs and the final fallback.
    auto homeDir = userDir();
    if (auto dir = UserDirs::find(configHome(homeDir) / "user-dirs.dirs", "XDG_DOCUMENTS_DIR", homeDir))
        return *dir;
    return homeDir / "Documents";
}

std::filesystem::path Paths::userDir() {
    if (auto dir = overrideOf(&Overrides::user); !dir.empty()) return dir;
    return home();
}

void Paths::setDataDir(const std::filesystem::path& dir) {
    setOverride(&Overrides::data, dir);
}

void Paths::setDocumentsDir(const std::filesystem::path& dir) {
    setOverride(&Overrides::documents, dir);
}

void Paths::setUserDir(const std::filesystem::path& dir) {
    setOverride(&Overrides::user, dir);
}

void Paths::resetOverrides() {
    // Each setter takes the mutex itself; holding it here as well would deadlock.
    setDataDir({});
    setDocumentsDir({});
    setUserDir({});
}

}  // namespace tov
