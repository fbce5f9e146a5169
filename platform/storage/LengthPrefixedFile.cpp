#include "platform/storage/LengthPrefixedFile.h"

#include <cstdint>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace tov {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t extra;
        std::uint32_t code;
        std::uint32_t minimum;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::optional<std::string> LengthPrefixedFile::decode(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    std::size_t count = static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[0])) << 8 |
                        static_cast<std::uint8_t>(bytes[1]);
    if (count > bytes.size() - 2) return std::nullopt;
    std::string_view text = bytes.substr(2, count);
    if (!isUtf8(text)) return std::nullopt;
    return std::string(text);
}

std::optional<std::string> LengthPrefixedFile::encode(std::string_view text) {
    if (text.size() > kMaxBytes || !isUtf8(text)) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() + 2);
    bytes.push_back(static_cast<char>(text.size() >> 8));
    bytes.push_back(static_cast<char>(text.size() & 0xFF));
    bytes.append(text);
    return bytes;
}

std::optional<std::string> LengthPrefixedFile::read(const std::filesystem::path& file) {
    std::error_code error;
    auto bytes = Files::readAll(file, error);
    if (!bytes) {
        if (error == std::errc::no_such_file_or_directory) return std::string();
        Log::write("[Storage] cannot read " + file.string() + ": " + error.message());
        return std::nullopt;
    }
    auto text = decode(*bytes);
    if (!text) {
        Log::write("[Storage] unreadable text file " + file.string() + " (" + std::to_string(bytes->size()) +
                   " bytes: count beyond the end or not UTF-8)");
    }
    return text;
}

bool LengthPrefixedFile::write(const std::filesystem::path& file, std::string_view text) {
    auto bytes = encode(text);
    if (!bytes) {
        Log::write("[Storage] cannot write " + file.string() + ": text of " + std::to_string(text.size()) +
                   " bytes is over 65535 bytes or not UTF-8");
        return false;
    }
    std::string why;
    if (Files::writeAtomically(file, *bytes, &why)) return true;
    Log::write("[Storage] cannot write " + file.string() + ": " + why);
    return false;
}

}  // namespace tov
