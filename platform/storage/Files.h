#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tov {

// Whole-file reads and crash-safe writes.
class Files {
public:
    // The file's bytes; nullopt with the reason in error (no_such_file_or_directory when missing).
    static std::optional<std::string> readAll(const std::filesystem::path& file, std::error_code& error);

    enum class Existing { Replace, Keep };
    struct WriteOptions {
        Existing existing = Existing::Replace;
        unsigned mode = 0600;  // permissions of the written file
    };
    enum class WriteResult { Written, Exists, Failed };

    // Replaces the file so that a crash at any moment leaves the old or the new content: the
    // bytes go to a hidden temporary file in the same folder, which is synced and renamed over
    // the target, then the folder is synced. Missing parent folders are created. On failure the
    // target is untouched and a readable reason is in *why.
    static bool writeAtomically(const std::filesystem::path& file, std::string_view bytes,
                                std::string* why = nullptr);
    // The same, with Existing::Keep leaving an existing target alone (Exists, nothing written).
    static WriteResult write(const std::filesystem::path& file, std::string_view bytes,
                             const WriteOptions& options, std::string* why = nullptr);
};

}  // namespace tov
