#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace tov {

// The user's standard folders as a user-dirs.dirs file records them.
class UserDirs {
public:
    // The folder recorded under key ("XDG_PICTURES_DIR") in file: a quoted "$HOME/..." (with
    // home known) or absolute path. Nullopt when the file has no such line.
    static std::optional<std::filesystem::path> find(const std::filesystem::path& file, std::string_view key,
                                                     const std::filesystem::path& home);
};

}  // namespace tov
