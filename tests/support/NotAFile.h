#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "tests/support/WaitCap.h"

namespace tov::test {

// What can stand where a reader expects a file: a FIFO (no writer ever comes), a folder, or a
// regular file one byte over the reader's size limit (sparse, so it costs no disk).
enum class NotAFile { Fifo, Folder, Oversized };

inline const char* nameOf(NotAFile kind) {
    switch (kind) {
        case NotAFile::Fifo:
            return "Fifo";
        case NotAFile::Folder:
            return "Folder";
        case NotAFile::Oversized:
            return "Oversized";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, NotAFile kind) {
    return out << nameOf(kind);
}

// Every kind, for a parameterised test.
inline auto everyNotAFile() {
    return ::testing::Values(NotAFile::Fifo, NotAFile::Folder, NotAFile::Oversized);
}

// Names the cases of a test over (a case with a label, a kind).
struct LabelAndKindName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(std::get<0>(info.param).label) + nameOf(std::get<1>(info.param));
    }
};

inline void putInPlace(NotAFile kind, const std::filesystem::path& file, std::size_t limit) {
    std::filesystem::create_directories(file.parent_path());
    bool made = false;
    switch (kind) {
        case NotAFile::Fifo:
            made = ::mkfifo(file.c_str(), 0600) == 0;
            break;
        case NotAFile::Folder:
            made = std::filesystem::create_directory(file / "");
            break;
        case NotAFile::Oversized: {
            int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            made = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(limit + 1)) == 0;
            if (fd >= 0) ::close(fd);
            break;
        }
    }
    if (!made) throw std::runtime_error("cannot put a " + std::string(nameOf(kind)) + " at " + file.string());
}

// Runs read on another thread: true when it returns within the wait cap. A reader still waiting
// on the FIFO at path is then released (the FIFO is opened for writing and closed, so the
// reader sees its end) and the answer is false, so a reader that waits fails its test instead
// of hanging it. An exception of read comes out here.
inline bool returnsWithinCap(const std::filesystem::path& path, const std::function<void()>& read) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(kWaitCap) == std::future_status::ready) {
        done.get();
        return true;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    done.wait_for(kWaitCap);
    return false;
}

}  // namespace tov::test
