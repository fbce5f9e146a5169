#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tov {
namespace {

class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return _fd; }
    // Closes now so that a failing close is seen (it can report a lost write).
    bool close() {
        int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

Files::WriteResult fail(std::string* why, const std::string& what, int err) {
    if (why) *why = what + ": " + std::strerror(err);
    return Files::WriteResult::Failed;
}

// Hidden and unique per write, so that no two writers, threads or processes, share one.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::string name = file.filename().string();
    name.insert(0, 1, '.');
    name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return file.parent_path() / name;
}

bool writeFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the new content is
// in place either way, so a failure here is not reported.
void syncFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::optional<std::string> Files::readAll(const std::filesystem::path& file, std::error_code& error) {
    error.clear();
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::error_code(errno, std::generic_category());
            return std::nullopt;
        }
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

bool Files::writeAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* why) {
    return write(file, bytes, {}, why) == WriteResult::Written;
}

Files::WriteResult Files::write(const std::filesystem::path& file, std::string_view bytes,
                                const WriteOptions& options, std::string* why) {
    if (file.filename().empty()) return fail(why, "no file name in " + file.string(), EINVAL);
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(why, "cannot create " + folder.string(), ec.value());

    std::filesystem::path temp = temporaryBeside(file);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(options.mode)));
    if (fd.get() < 0) return fail(why, "cannot create " + temp.string(), errno);
    bool written = writeFully(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    int err = errno;
    if (!fd.close() && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return fail(why, "cannot write " + temp.string(), err);
    }
    bool replace = options.existing == Existing::Replace;
    int moved = replace ? ::rename(temp.c_str(), file.c_str())
                        : ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE);
    if (moved != 0) {
        err = errno;
        ::unlink(temp.c_str());
        if (!replace && err == EEXIST) return WriteResult::Exists;
        return fail(why, "cannot replace " + file.string(), err);
    }
    syncFolder(folder);
    return WriteResult::Written;
}

}  // namespace tov
