#include "privacy/PopupSyntax.h"

namespace tov {

// Finds the name in front of an opening quote or brace. Scanning back from it, every ":"
// moves the name's end to that colon, and once an end is set the first blank, tab or comma
// starts the name just after it (or the text's start does). The tables make each lookup
// constant time, so long texts full of separators or colons stay linear.
class PopupSyntax::NameScanner {
public:
    explicit NameScanner(std::string_view text)
        : _text(text),
          _lastColon(text.size() + 1, npos),
          _lastSeparator(text.size() + 1, npos),
          _nextColon(text.size() + 1, npos) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            _lastColon[i + 1] = text[i] == ':' ? i : _lastColon[i];
            _lastSeparator[i + 1] = isSeparator(text[i]) ? i : _lastSeparator[i];
        }
        for (std::size_t i = text.size(); i-- > 0;) _nextColon[i] = text[i] == ':' ? i : _nextColon[i + 1];
    }

    // The name of the value or body that opens at index open.
    std::string nameBefore(std::size_t open) const {
        const std::size_t colon = _lastColon[open];
        if (colon == npos) return {};
        const std::size_t separator = _lastSeparator[colon];
        const std::size_t start = separator == npos ? 0 : separator + 1;
        return std::string(_text.substr(start, _nextColon[start] - start));
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;
    static bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

    std::string_view _text;
    std::vector<std::size_t> _lastColon;      // [i]: last ':' before index i
    std::vector<std::size_t> _lastSeparator;  // [i]: last separator before index i
    std::vector<std::size_t> _nextColon;      // [i]: first ':' at or after index i
};

std::size_t PopupSyntax::matching(std::string_view text, std::size_t open, char opening, char closing) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == opening) {
            ++depth;
        } else if (text[i] == closing && --depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::vector<PopupSyntax::Entry> PopupSyntax::parseObj(std::string_view text) {
    std::vector<Entry> entries;
    const NameScanner names(text);
    std::size_t from = 0;
    for (std::size_t open; (open = text.find('{', from)) != std::string_view::npos;) {
        const std::size_t close = matching(text, open, '{', '}');
        if (close == std::string_view::npos) break;
        entries.push_back({names.nameBefore(open), std::string(text.substr(open + 1, close - open - 1))});
        from = close + 1;
    }
    return entries;
}

std::vector<PopupSyntax::Entry> PopupSyntax::parseParams(std::string_view text) {
    std::vector<Entry> entries;
    const NameScanner names(text);
    std::size_t from = 0;
    for (std::size_t open; (open = text.find('\'', from)) != std::string_view::npos;) {
        const std::size_t close = text.find('\'', open + 1);
        if (close == std::string_view::npos) break;
        entries.push_back({names.nameBefore(open), std::string(text.substr(open + 1, close - open - 1))});
        from = close + 1;
    }
    return entries;
}

std::string PopupSyntax::firstBraceBody(std::string_view text) {
    const std::size_t open = text.find('{');
    if (open == std::string_view::npos) return {};
    const std::size_t close = matching(text, open, '{', '}');
    return close == std::string_view::npos ? std::string()
                                           : std::string(text.substr(open + 1, close - open - 1));
}

}  // namespace tov
