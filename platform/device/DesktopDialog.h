#pragma once
#include <sys/types.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace tov {

// Runs the desktop's dialog program (zenity) with an argument list, never through a shell, and
// waits for its answer. run() blocks: call it from a BackgroundJob.
class DesktopDialog {
public:
    static constexpr const char* kProgram = "zenity";
    // Longest answer read from the program; the rest is dropped.
    static constexpr std::size_t kMaxOutput = 64 * 1024;

    struct Result {
        // The program's exit status; -1 when it could not be started or did not exit normally.
        int exitCode = -1;
        // What it wrote to its standard output.
        std::string output;
    };

    // The program's full path when it is on PATH and a display is there to show it on.
    static std::optional<std::string> locate(const Device::Environment& env);

    Result run(const std::string& program, const std::vector<std::string>& args);
    // Ends a running dialog; safe from any thread.
    void terminate();

private:
    std::atomic<pid_t> _pid{0};
};

}  // namespace tov
