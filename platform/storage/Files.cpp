#include "platform/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <regex>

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
    if (why) *why = err ? what + ": " + std::strerror(err) : what;
    return Files::WriteResult::Failed;
}

class FileReadCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file read"; }
    std::string message(int value) const override {
        switch (static_cast<Files::ReadError>(value)) {
            case Files::ReadError::NotARegularFile:
                return "not a regular file";
            case Files::ReadError::TooLarge:
                return "larger than such a file can be";
        }
        return "unknown file read error";
    }
};

// Temporary files are named ".<target>.tovtmp-<pid>-<run>-<n>": <run> is drawn at random once
// per process, so that no one can guess a name ahead of a writer, and a file left by an
// earlier process that had the same pid is still told apart from this process's own.
constexpr std::string_view kTemporaryTag = ".tovtmp-";

const std::string& runToken() {
    static const std::string token = [] {
        std::random_device random;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%08x%08x", random(), random());
        return std::string(hex, 16);
    }();
    return token;
}

std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + file.filename().string() + std::string(kTemporaryTag) +
                       std::to_string(::getpid()) + "-" + runToken() + "-" + std::to_string(counter++);
    return file.parent_path() / name;
}

// A temporary file whose writer is gone: another process that no longer runs, or an earlier
// process with this one's pid.
bool isStaleTemporary(const std::string& name) {
    static const std::regex pattern("^\\..+\\" + std::string(kTemporaryTag) +
                                    "([0-9]{1,9})-([0-9a-f]{16})-[0-9]+$");
    std::smatch match;
    if (!std::regex_match(name, match, pattern)) return false;
    const auto pid = static_cast<pid_t>(std::stol(match[1].str()));
    if (pid == ::getpid()) return match[2].str() != runToken();
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Only a regular file can be replaced: a rename would put the new file in place of a link or a
// device node, or fail half-way on a folder.
bool isReplaceable(const std::filesystem::path& file, std::string* why) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISREG(st.st_mode)) return true;
    fail(why, "will not replace " + file.string() + ": it is not a regular file", 0);
    return false;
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

const std::error_category& fileReadCategory() {
    static const FileReadCategory category;
    return category;
}

std::optional<std::string> Files::readAll(const std::filesystem::path& file, std::error_code& error,
                                          std::size_t maxBytes) {
    error.clear();
    // Not blocking: opening a FIFO would otherwise wait for a writer that may never come.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = ReadError::NotARegularFile;
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        error = ReadError::TooLarge;
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        // One byte past the limit tells a file that grew while being read.
        std::size_t room = std::min(sizeof buffer, maxBytes + 1 - bytes.size());
        ssize_t n = ::read(fd.get(), buffer, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::error_code(errno, std::generic_category());
            return std::nullopt;
        }
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) {
            error = ReadError::TooLarge;
            return std::nullopt;
        }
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
    if (options.createFolders) std::filesystem::create_directories(folder, ec);
    if (ec) return fail(why, "cannot create " + folder.string(), ec.value());

    bool replace = options.existing == Existing::Replace;
    if (replace && !isReplaceable(file, why)) return WriteResult::Failed;

    std::filesystem::path temp = temporaryBeside(file);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 static_cast<mode_t>(options.mode)));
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

std::optional<std::filesystem::path> Files::keepAside(const std::filesystem::path& file, std::string* why) {
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found)
            continue;
        std::filesystem::rename(file, aside, ec);
        if (!ec) return aside;
        if (why) *why = ec.message();
        return std::nullopt;
    }
    if (why) *why = "too many kept files";
    return std::nullopt;
}

std::size_t Files::removeStaleTemporaries(const std::filesystem::path& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    auto options = std::filesystem::directory_options::skip_permission_denied;
    for (std::filesystem::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (!isStaleTemporary(it->path().filename().string())) continue;
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

}  // namespace tov
