#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

// Character (code point) indexing over UTF-8 text. Invalid bytes count as one character each,
// so indices stay defined for any input.
class Utf8Text {
public:
    // Byte offset of every character, plus one final entry: the text's byte length.
    static std::vector<std::size_t> charOffsets(std::string_view text);
    static std::size_t length(std::string_view text);
    static void append(std::string& out, char32_t codePoint);
    // Offset of the first byte that starts no valid sequence, if any.
    static std::optional<std::size_t> firstInvalidByte(std::string_view text);
    // Replaces invalid sequences with U+FFFD, so Pango accepts the text.
    static std::string sanitize(std::string_view text);

private:
    // Length of the valid sequence at text[i], or 0 when invalid.
    static std::size_t sequenceLength(std::string_view text, std::size_t i);
};

}  // namespace tov
