#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace tov {

// Whole-file reads and crash-safe writes.
class Files {
public:
    // Why a file that exists was not read (see readAll).
    enum class ReadError { NotARegularFile = 1, TooLarge };

    // The bytes of a regular file of at most maxBytes (FileLimits names the limits); nullopt
    // with the reason in error: no_such_file_or_directory when missing, ReadError::
    // NotARegularFile for a folder, FIFO, socket or device (never waited on), ReadError::
    // TooLarge above maxBytes (read no further).
    static std::optional<std::string> readAll(const std::filesystem::path& file, std::error_code& error,
                                              std::size_t maxBytes);

    enum class Existing { Replace, Keep };
    struct WriteOptions {
        Existing existing = Existing::Replace;
        unsigned mode = 0600;       // permissions of the written file
        bool createFolders = true;  // false: a missing parent folder is a failure
    };
    enum class WriteResult { Written, Exists, Failed };

    // Replaces the file so that a crash at any moment leaves the old or the new content: the
    // bytes go to a fresh hidden temporary file in the same folder (created exclusively under a
    // name no one can guess, never through a symbolic link), which is synced and renamed over
    // the target, then the folder is synced. Missing parent folders are created. A target that
    // exists and is not a regular file (a folder, link, FIFO, device) is refused. On failure the
    // target is untouched and a readable reason is in *why.
    static bool writeAtomically(const std::filesystem::path& file, std::string_view bytes,
                                std::string* why = nullptr);
    // The same, with Existing::Keep leaving an existing target alone (Exists, nothing written).
    static WriteResult write(const std::filesystem::path& file, std::string_view bytes,
                             const WriteOptions& options, std::string* why = nullptr);

    // Moves a damaged or unreadable file (or whatever stands in its place) to the first free
    // "<file>.corrupt-<n>", where it is kept for inspection and out of the way of the next write.
    // The new path, or nullopt with the reason in *why.
    static std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file,
                                                          std::string* why = nullptr);

    // Removes the temporary files that writers killed before their rename left in folder and
    // its subfolders: only names this class makes, and only those of a process that is gone.
    // Returns how many were removed.
    static std::size_t removeStaleTemporaries(const std::filesystem::path& folder);
};

const std::error_category& fileReadCategory();
inline std::error_code make_error_code(Files::ReadError e) {
    return {static_cast<int>(e), fileReadCategory()};
}

}  // namespace tov

template <>
struct std::is_error_code_enum<tov::Files::ReadError> : std::true_type {};
