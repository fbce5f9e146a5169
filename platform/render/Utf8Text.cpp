/*
 * Splits UTF-8 text into characters, with sequenceLength as the one judge of what is valid.
 * charOffsets, firstInvalidByte and sanitize walk the text by the lengths it returns. Where it
 * returns 0, charOffsets and sanitize step over a single byte, so both divide broken input at the
 * same places.
 */
#include "platform/render/Utf8Text.h"

namespace tov {

std::size_t Utf8Text::sequenceLength(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t n;
    char32_t cp;
    // C0 and C1 could only begin overlong two-byte forms, so the range starts at C2 and the
    // overlong test below needs no case for n == 2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, cp = lead & 0x07;
    } else {
        return 0;
    }
    // Rejects a sequence cut off by the end of the text, and keeps the loop below inside it.
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    // The bytes E0 80 AF look well formed but decode to 0x2F, which fits in one byte, so they are
    // refused.
    bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    return overlong || invalid ? 0 : n;
}

std::vector<std::size_t> Utf8Text::charOffsets(std::string_view text) {
    std::vector<std::size_t> offsets;
    offsets.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        offsets.push_back(i);
        std::size_t n = sequenceLength(text, i);
        i += n ? n : 1;
    }
    offsets.push_back(text.size());
    return offsets;
}

std::size_t Utf8Text::length(std::string_view text) {
    return charOffsets(text).size() - 1;
}

void Utf8Text::append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<std::size_t> Utf8Text::firstInvalidByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::nullopt;
}

std::string Utf8Text::sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(text, i);
        // NUL is valid UTF-8 but is replaced too. One character always becomes one character, so
        // character indices survive, while byte offsets shift because U+FFFD takes three bytes.
        if (n == 0 || text[i] == '\0') {
            append(out, 0xFFFD);
            n = 1;
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace tov
