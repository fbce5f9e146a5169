/*
 * Finds the dialog program on PATH and runs it as a child process, collecting its output through a
 * pipe. run() publishes the child's pid in _pid, reads until end of file, clears _pid and then
 * reaps the child. terminate() may be called from another thread meanwhile: it signals whatever
 * pid is published and does nothing when that is 0.
 */
#include "platform/device/DesktopDialog.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace tov {

std::optional<std::string> DesktopDialog::locate(const Device::Environment& env) {
    if (env("DISPLAY").empty() && env("WAYLAND_DISPLAY").empty()) return std::nullopt;
    std::string path = env("PATH");
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        // An empty entry would mean the working directory: not a place to run programs from.
        if (!dir.empty() && dir.front() == '/') {
            std::string candidate = dir + "/" + kProgram;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

DesktopDialog::Result DesktopDialog::run(const std::string& program, const std::vector<std::string>& args) {
    Result result;
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that adddup2 puts on its
    // standard output does not carry the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // The parent's write end is closed by now, otherwise read() would never see end of file.
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    _pid = pid;

    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // At the limit room is 0 and nothing more is appended, but reading goes on so that the
        // child does not block on a full pipe.
        size_t room = kMaxOutput - result.output.size();
        result.output.append(buffer, std::min(static_cast<size_t>(n), room));
    }
    ::close(pipeFds[0]);
    // A dialog closes its output only as it ends; from here its pid stays reserved until waitpid.
    _pid = 0;

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal, as after terminate(), keeps the exit code -1.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

void DesktopDialog::terminate() {
    pid_t pid = _pid;
    if (pid > 0) ::kill(pid, SIGTERM);
}

}  // namespace tov
