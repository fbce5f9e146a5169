#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

// The token rules of popup scripts: brace bodies and quoted values, each named by the word
// before it. Only pairs that are closed are returned; an unclosed brace or quote drops the
// rest of the text.
class PopupSyntax {
public:
    struct Entry {
        std::string name;
        std::string body;
        bool operator==(const Entry&) const = default;
    };

    // (name, brace body) pairs: popups of a group, elements of a popup.
    static std::vector<Entry> parseObj(std::string_view text);
    // (name, quoted value) pairs: the parameters of an element or of the whole script.
    static std::vector<Entry> parseParams(std::string_view text);
    // The body of the first brace group, or "" when there is none.
    static std::string firstBraceBody(std::string_view text);
    // Index of the bracket that closes the one at open (nested pairs counted), or npos.
    static std::size_t matching(std::string_view text, std::size_t open, char opening, char closing);

private:
    class NameScanner;
};

}  // namespace tov
