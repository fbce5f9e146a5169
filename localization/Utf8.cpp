/*
 * Checks, walks, decodes and encodes UTF-8 held in byte strings. The lead byte gives a character's
 * length, and the walking functions build on that without checking continuation bytes;
 * firstInvalidByte is the strict test. Stray bytes count as one-byte characters, so a loop
 * stepping by charLength still moves forward on malformed text.
 */
#include "localization/Utf8.h"

namespace tov {
namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Gives 0 for bytes that cannot start a character: continuation bytes, C0 and C1 (which could only
// begin overlong forms) and F5 upwards (past U+10FFFF).
std::size_t leadLength(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::optional<std::size_t> Utf8::firstInvalidByte(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto lead = static_cast<unsigned char>(text[pos]);
        std::size_t length = leadLength(lead);
        if (length == 0 || pos + length > text.size()) return pos;
        for (std::size_t i = 1; i < length; ++i) {
            if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return pos;
        }
        if (length > 1) {
            // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
            char32_t c = decodeAt(text, pos);
            // Two-byte overlong forms already fail in leadLength. E0 80 80 passes the byte checks
            // but decodes to 0, below 0x800, so it is caught here.
            bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
            if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return pos;
        }
        pos += length;
    }
    return std::nullopt;
}

// Needs pos < text.size(). A character cut off by the end of the text also counts as one byte.
std::size_t Utf8::charLength(std::string_view text, std::size_t pos) {
    std::size_t length = leadLength(static_cast<unsigned char>(text[pos]));
    if (length == 0 || pos + length > text.size()) return 1;
    return length;
}

std::size_t Utf8::lastCharStart(std::string_view text) {
    if (text.empty()) return 0;
    // Steps back over at most three continuation bytes, the most a character has. For 61 C3 A9 it
    // moves from offset 2 to 1 and stops at the lead byte C3.
    std::size_t pos = text.size() - 1;
    while (pos > 0 && text.size() - pos < 4 && isContinuation(static_cast<unsigned char>(text[pos]))) --pos;
    return pos;
}

std::size_t Utf8::utf16Length(std::string_view text) {
    std::size_t units = 0;
    // Counting only non-continuation bytes counts characters; a lead of F0 or more needs a
    // surrogate pair, so F0 9F 98 80 adds 2.
    for (unsigned char c : text) {
        if (!isContinuation(c)) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

char32_t Utf8::decodeAt(std::string_view text, std::size_t pos) {
    auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = charLength(text, pos);
    if (length == 1) return lead;
    // The shift drops the length bits of the lead: the mask is 1F, 0F or 07 for 2, 3 or 4 bytes.
    // C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return c;
}

// Each continuation byte carries six bits, highest first: U+20AC becomes E2 82 AC.
void Utf8::append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace tov
