/*
 * Looks up one folder in a user-dirs.dirs file by scanning its lines for key=" at the very start.
 * The first line with a usable value wins; a missing or unreadable file acts like an empty one.
 */
#include "platform/storage/UserDirs.h"

#include <sstream>
#include <string>

#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"

namespace tov {

std::optional<std::filesystem::path> UserDirs::find(const std::filesystem::path& file, std::string_view key,
                                                    const std::filesystem::path& home) {
    const std::string prefix = std::string(key) + "=\"";
    std::error_code error;
    std::istringstream in(Files::readAll(file, error, FileLimits::kDesktopFile).value_or(""));
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(prefix)) continue;
        auto end = line.rfind('"');
        // If the opening quote is the only one, rfind finds it inside the prefix and the line is
        // skipped.
        if (end < prefix.size()) continue;
        std::string value = line.substr(prefix.size(), end - prefix.size());
        // Drops the five characters of $HOME: with home /home/u, "$HOME/Docs" becomes
        // /home/u/Docs.
        if (value.starts_with("$HOME") && !home.empty()) return home.string() + value.substr(5);
        if (value.starts_with('/')) return value;
    }
    return std::nullopt;
}

}  // namespace tov
