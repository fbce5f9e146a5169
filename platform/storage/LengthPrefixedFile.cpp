/*
 * Turns a short text into a two-byte count plus UTF-8 bytes and back, and moves that form to and
 * from disk. Writing runs encode and then an atomic file write; reading runs a size-limited
 * whole-file read and then decode. Both directions apply the same strict UTF-8 check, so a text
 * that encode accepts comes back unchanged from decode. Failures surface as nullopt or false, and
 * the two file functions also log them.
 */
#include "platform/storage/LengthPrefixedFile.h"

#include <cstdint>

#include "platform/core/Log.h"
#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"

namespace tov {
namespace {

// What a lead byte of a multi-byte sequence says: continuation bytes, payload bits, and the
// smallest code point that needs this length.
struct Lead {
    std::size_t extra;
    std::uint32_t bits;
    std::uint32_t minimum;
};

// Reads the sequence length from the high bits. Continuation bytes (0x80 to 0xBF) and bytes from
// 0xF8 up match no pattern and give nullopt; ASCII does too, so the caller must handle it first.
std::optional<Lead> leadOf(std::uint8_t byte) {
    if ((byte & 0xE0) == 0xC0) return Lead{1, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0) == 0xE0) return Lead{2, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8) == 0xF0) return Lead{3, byte & 0x07u, 0x10000};
    return std::nullopt;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        auto lead = leadOf(byte);
        // The lead itself counts in the remaining size: with 2 bytes left, a lead that needs 2
        // more fails here, which keeps text[i + k] below in range.
        if (!lead || text.size() - i <= lead->extra) return false;
        std::uint32_t code = lead->bits;
        for (std::size_t k = 1; k <= lead->extra; ++k) {
            auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // C0 80 yields 0, below its minimum of 0x80, and ED A0 80 yields the surrogate 0xD800;
        // both are refused.
        if (code < lead->minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += lead->extra + 1;
    }
    return true;
}

}  // namespace

std::optional<std::string> LengthPrefixedFile::decode(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    // Going through uint8_t stops a signed char from spreading its sign bit. Bytes 01 2C give 256
    // + 44 = 300.
    std::size_t count = static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[0])) << 8 |
                        static_cast<std::uint8_t>(bytes[1]);
    // The size check above keeps this subtraction from wrapping round.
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
    auto bytes = Files::readAll(file, error, FileLimits::kLengthPrefixed);
    if (!bytes) {
        // A missing file is a normal first run and gives an empty text, which callers can tell
        // from the nullopt of a failed read.
        if (error == std::errc::no_such_file_or_directory) return std::string();
        Log::write("[Storage] cannot read " + file.string() + ": " + error.message());
        std::string why;
        auto aside = Files::keepAside(file, &why);
        Log::write("[Storage] " + (aside ? "the unreadable file was kept as " + aside->filename().string()
                                         : "cannot keep the unreadable file aside: " + why));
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
