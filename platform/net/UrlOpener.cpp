#include "platform/net/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace tov {
namespace {

struct LauncherSlot {
    std::mutex mutex;
    UrlOpener::Launcher launcher;
};

LauncherSlot& slot() {
    static LauncherSlot s;
    return s;
}

// The characters RFC 3986 allows in a URL, "%" only as the start of an escape. Spaces,
// quotes, backslashes, "<>", "^", "`", "{|}", control and non-ASCII bytes are refused.
bool isUrlCharacter(unsigned char c) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return alnum || (c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr);
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "scheme://host" of an accepted address, for the log (paths and queries can carry ids).
std::string origin(std::string_view url) {
    auto end = url.find_first_of("/?#", url.find("://") + 3);
    return std::string(url.substr(0, end));
}

}  // namespace

bool UrlOpener::isAllowed(std::string_view url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (!isUrlCharacter(static_cast<unsigned char>(url[i]))) return false;
        if (url[i] == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))) return false;
    }
    auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme = lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    std::string_view rest = url.substr(colon + 1);
    // An authority or, for the store, a target must follow.
    if (rest.substr(0, 2) != "//") return false;
    return rest.size() > 2 && rest[2] != '/';
}

bool UrlOpener::open(std::string_view url) {
    if (!isAllowed(url)) {
        Log::write("[UrlOpener] refused an address that is not a plain http, https or market URL");
        return false;
    }
    Launcher launcher;
    {
        std::lock_guard lock(slot().mutex);
        launcher = slot().launcher;
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    bool started = launcher ? launcher(argv) : spawnProcess(argv);
    if (!started) Log::write("[UrlOpener] could not start xdg-open for " + origin(url));
    return started;
}

void UrlOpener::setLauncher(Launcher launcher) {
    std::lock_guard lock(slot().mutex);
    slot().launcher = std::move(launcher);
}

bool UrlOpener::spawnProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener may live as long as the browser it starts; wait for it off the main thread.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace tov
