#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>

#include "tests/support/WaitCap.h"

namespace tov::test {

namespace killed_writer {

// Waits until the writer reports one more finished save; false when it stopped or the cap passed.
inline bool nextSaveDone(int saved) {
    pollfd ready{saved, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, static_cast<int>(kWaitCap.count())) == 1 && ::read(saved, &byte, 1) == 1;
}

// What changes on disk when a file is touched in any way.
struct FileState {
    ino_t inode = 0;
    off_t size = -1;
    long mtimeNs = 0;
    bool operator==(const FileState&) const = default;
};

inline FileState stateOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return {info.st_ino, info.st_size, info.st_mtim.tv_nsec};
}

// Odd rounds wait for a random number of further saves, so the kill falls between two or as the
// next begins; even rounds for the moment the file starts to change, where a save that is not
// atomic leaves half a file.
inline void waitForKillMoment(int round, int saved, const std::filesystem::path& file, std::mt19937& random) {
    if (round % 2) {
        std::uniform_int_distribution<int> saves(0, 3);
        for (int n = saves(random); n > 0; --n) ASSERT_TRUE(nextSaveDone(saved)) << "the writer stopped";
        return;
    }
    const FileState before = stateOf(file);
    const auto deadline = std::chrono::steady_clock::now() + kWaitCap;
    while (stateOf(file) == before)
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the writer never touched the file";
}

}  // namespace killed_writer

// Forks a writer that calls save(version) for version = round × 1000, then the next numbers,
// until it is killed; kills it with SIGKILL after its first save, at a moment of the round (see
// waitForKillMoment) and reaps it. The test fails when the writer ends in another way.
inline void killWriterDuringSaves(int round, const std::filesystem::path& file,
                                  const std::function<void(int version)>& save, std::mt19937& random) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        for (int version = round * 1000;; ++version) {
            save(version);
            if (::write(pipeFds[1], "s", 1) != 1) _exit(2);
        }
    }
    ::close(pipeFds[1]);
    EXPECT_TRUE(killed_writer::nextSaveDone(pipeFds[0])) << "the first save";
    killed_writer::waitForKillMoment(round, pipeFds[0], file, random);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was killed";
}

}  // namespace tov::test
