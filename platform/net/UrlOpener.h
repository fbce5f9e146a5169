#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

// Opens an address in the store or the browser. Only http, https and market addresses made
// of characters valid in a URL are handed on, as one argument of "xdg-open" started without
// a shell. Tests install a launcher to see the argument vector instead.
class UrlOpener {
public:
    // Starts argv[0] (found on PATH) with argv; true when the program was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // False (logged) when the address is refused or the launch failed.
    static bool open(std::string_view url);
    static bool isAllowed(std::string_view url);

    // An empty launcher puts back spawnProcess.
    static void setLauncher(Launcher launcher);
    // posix_spawnp without a shell; the child is reaped in the background.
    static bool spawnProcess(const std::vector<std::string>& argv);
};

}  // namespace tov
