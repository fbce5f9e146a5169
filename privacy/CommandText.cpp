/*
 * Takes popup command text apart without copying it. cut() divides a list into commands,
 * splitCondition() finds an operator and uses wordBefore() and wordAfter() for its two sides. The
 * views returned point into the caller's text, which must outlive them.
 */
#include "privacy/CommandText.h"

#include <algorithm>
#include <array>

#include "privacy/PopupSyntax.h"

namespace tov {
namespace {

bool isDelimiter(char c) {
    return c == ' ' || c == '\t' || c == ';';
}

}  // namespace

std::optional<std::vector<std::string_view>> CommandText::cut(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end;  // one past the piece's last character
        if (text[i] == ';') {
            end = i + 1;
        } else if (text[i] == '[') {
            const std::size_t close = PopupSyntax::matching(text, i, '[', ']');
            if (close == std::string_view::npos) return std::nullopt;
            // A bracketed block stays whole despite inner semicolons: "if(x)[a;b];c;" gives
            // "if(x)[a;b];" and "c;". The min covers a "]" that ends the text.
            end = std::min(close + 2, text.size());
        } else {
            ++i;
            continue;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end;
        i = end + 1;  // the piece's first character is not looked at
    }
    return pieces;
}

// For "int_age >= 16" and the operator's position 8, the blank is passed over and "int_age" is
// returned.
std::string_view CommandText::wordBefore(std::string_view text, std::size_t pos) {
    std::size_t end = std::min(pos, text.size());
    while (end > 0 && isDelimiter(text[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && !isDelimiter(text[start - 1])) --start;
    return text.substr(start, end - start);
}

std::string_view CommandText::wordAfter(std::string_view text, std::size_t pos) {
    std::size_t start = std::min(pos, text.size());
    while (start < text.size() && isDelimiter(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && !isDelimiter(text[end])) ++end;
    return text.substr(start, end - start);
}

bool CommandText::isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n;") == std::string_view::npos;
}

std::optional<CommandText::Condition> CommandText::splitCondition(std::string_view text) {
    // Two-character operators come first; with ">" ahead of ">=", the right side of "int_age >=
    // 16" would be "=".
    static constexpr std::array<std::string_view, 6> kOperators = {"==", "!=", ">=", "<=", ">", "<"};
    for (std::string_view op : kOperators) {
        const std::size_t at = text.find(op);
        if (at == std::string_view::npos) continue;
        return Condition{wordBefore(text, at), op, wordAfter(text, at + op.size())};
    }
    return std::nullopt;
}

}  // namespace tov
