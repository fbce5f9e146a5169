#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tov {

// The small text files shared by the privacy and cross-promotion code: a 2-byte big-endian
// byte count, then that many bytes of UTF-8, no terminator. Bytes after the counted text are
// ignored. Texts that are not valid UTF-8 are neither written nor read.
class LengthPrefixedFile {
public:
    static constexpr std::size_t kMaxBytes = 0xFFFF;

    // The counted text, or nullopt when the count exceeds the bytes or the text is not UTF-8.
    static std::optional<std::string> decode(std::string_view bytes);
    // The file form of text, or nullopt for a text over kMaxBytes or not UTF-8.
    static std::optional<std::string> encode(std::string_view text);

    // A missing file reads as the empty text; nullopt (logged) for a file that cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& file);
    // Writes atomically, creating missing folders. On failure (logged) nothing is written.
    static bool write(const std::filesystem::path& file, std::string_view text);
};

}  // namespace tov
