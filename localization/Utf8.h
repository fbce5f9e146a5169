#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tov {

// UTF-8 helpers for table texts. Lengths the tables' rules speak of are UTF-16 code units;
// texts are held as UTF-8, and a character outside the basic plane counts as two units.
class Utf8 {
public:
    // Offset of the first byte that does not belong to well-formed UTF-8, if any.
    static std::optional<std::size_t> firstInvalidByte(std::string_view text);
    // Byte length of the character that starts at text[pos] (1 for a stray byte).
    static std::size_t charLength(std::string_view text, std::size_t pos);
    // Byte offset of the start of the last character (0 for the empty text).
    static std::size_t lastCharStart(std::string_view text);
    static std::size_t utf16Length(std::string_view text);
    static char32_t decodeAt(std::string_view text, std::size_t pos);
    static void append(std::string& out, char32_t c);
};

}  // namespace tov
