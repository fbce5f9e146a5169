#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace tov {

// Text rules of popup commands: cutting a command list into pieces, the words around "="
// and the parts of a condition. Pure functions over views of the given text.
class CommandText {
public:
    // Cuts a command list. A ";" ends a piece; a "[" makes the piece run to its matching
    // "]" and one character beyond. The first character after a cut is not looked at, and
    // text after the last cut is no piece. Nullopt when a "[" is never closed.
    static std::optional<std::vector<std::string_view>> cut(std::string_view text);

    // The word that ends before pos, passing over blanks, tabs and ";" first.
    static std::string_view wordBefore(std::string_view text, std::size_t pos);
    // The word that starts at pos, passing over blanks, tabs and ";" first.
    static std::string_view wordAfter(std::string_view text, std::size_t pos);
    // Only blanks, tabs, line breaks and ";".
    static bool isBlank(std::string_view text);

    struct Condition {
        std::string_view left;
        std::string_view op;
        std::string_view right;
    };
    // The first operator found, in the order == != >= <= > <, splits the condition.
    static std::optional<Condition> splitCondition(std::string_view text);
};

}  // namespace tov
