/*
 * Parses JSON into a DOM and remembers the byte offset at which each value began, so that later
 * checks can name a line and column. The parser pulls characters through CountingIterator, which
 * keeps a shared count of what was read, and sends its events to Reader. Reader keeps a stack of
 * the open containers, puts each value into the innermost one and works out token starts from that
 * count. Once parsing succeeds, parse() lists the line starts, and where() follows a pointer
 * through the DOM to turn the recorded offset into a position.
 */
#include "platform/library/JsonDocument.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace tov {
namespace {

using json = nlohmann::json;

// Hands the parser one character at a time and notes how far it has read, which is the
// only position the parser's events can be matched with.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    const char* begin = nullptr;
    // Points at the counter in parse(). The parser works on copies of the iterator, so the count
    // has to live outside them.
    std::size_t* consumed = nullptr;

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        ++at;
        *consumed = static_cast<std::size_t>(at - begin);
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }
};

// The parser's message without its own prefix and position ("... at line 2, column 5: ").
std::string plainMessage(const std::string& what) {
    auto column = what.find("column ");
    auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// A JSON pointer's reference token as the key or index it stands for.
std::string unescape(std::string_view token) {
    // One pass from left to right, so "~01" gives "~1" and is not unescaped a second time to "/".
    std::string out;
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '~' && i + 1 < token.size() && (token[i + 1] == '0' || token[i + 1] == '1')) {
            out += token[++i] == '0' ? '~' : '/';
        } else {
            out += token[i];
        }
    }
    return out;
}

// The member or item of value named by token, or null.
const json* member(const json& value, const std::string& token) {
    if (value.is_object()) {
        auto it = value.find(token);
        return it == value.end() ? nullptr : &*it;
    }
    // For a list the token must be all digits. At most 18 of them fit in 64 bits, so stoull cannot
    // throw.
    if (!value.is_array() || token.empty() || token.size() > 18 ||
        token.find_first_not_of("0123456789") != std::string::npos)
        return nullptr;
    std::size_t index = std::stoull(token);
    return index < value.size() ? &value[index] : nullptr;
}

}  // namespace

// Builds the DOM from the parser's events and records where each value starts: the start of
// a token is the first character after the previous one that is not blank, a separator or a
// comment.
class JsonDocument::Reader : public nlohmann::json_sax<json> {
public:
    Reader(JsonDocument& doc, std::string_view text, const std::size_t& consumed)
        : _doc(doc), _text(text), _consumed(consumed) {}

    std::optional<std::string> error;

    // Returning true lets the parser go on; the false from fail() stops it.
    bool null() override { return scalar(nullptr); }
    bool boolean(bool v) override { return scalar(v); }
    bool number_integer(number_integer_t v) override { return scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(v); }
    bool string(string_t& v) override { return scalar(std::move(v)); }
    bool binary(binary_t&) override { return fail(_consumed, "binary values are not JSON"); }

    bool start_object(std::size_t) override { return open(json::object(), false); }
    bool start_array(std::size_t) override { return open(json::array(), true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        // Has to run for every token, even where the start is not needed, because it also moves
        // _previousEnd past the token.
        std::size_t start = tokenStart();
        Level& level = _levels.back();
        // The DOM would silently keep one of two equal keys, so the names seen are held per open
        // object.
        if (!level.keys.insert(k).second) return fail(start, "the key \"" + k + "\" is given twice");
        level.key = k;
        level.keyOffset = start;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // The parser counts characters read, starting at 1, so the last one read lies at position
        // - 1.
        return fail(position > 0 ? position - 1 : 0, plainMessage(e.what()));
    }

private:
    struct Level {
        // Stays valid while the level is open: a list grows only after its nested containers have
        // closed.
        json* value;
        bool array;
        // A list's items may still move while it grows: their starts are recorded when it ends.
        std::vector<std::size_t> itemStarts;
        // The member name last read, waiting for its value; used for objects only.
        std::string key;
        std::size_t keyOffset = 0;
        std::set<std::string> keys;
    };

    bool fail(std::size_t offset, const std::string& message) {
        // The first error is kept, as it is the one closest to the cause.
        if (!error) error = position(_doc._source, _text, offset) + ": " + message;
        return false;
    }

    // An event arrives after its token was read, so the start is sought forward from the end of
    // the previous token. In {"a": 1} the key ends at offset 4; skipping the colon and the blank
    // gives 6 for the number.
    std::size_t tokenStart() {
        std::size_t i = _previousEnd;
        while (i < _text.size()) {
            char c = _text[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':') {
                ++i;
            } else if (_text.compare(i, 2, "//") == 0) {
                // A comment on the last line has no line break; find() then gives npos and min()
                // stops at the end of the text.
                i = std::min(_text.size(), _text.find('\n', i));
            } else if (_text.compare(i, 2, "/*") == 0) {
                auto end = _text.find("*/", i + 2);
                i = end == std::string_view::npos ? _text.size() : end + 2;
            } else {
                break;
            }
        }
        _previousEnd = _consumed;
        return i;
    }

    // Places a value in its container and records where it starts.
    json* place(json value) {
        // Called before the container is looked at, since the cursor must move even for an object
        // member, whose recorded offset is that of its key.
        std::size_t start = tokenStart();
        if (_levels.empty()) {
            _doc._root = std::move(value);
            _doc._rootOffset = start;
            return &_doc._root;
        }
        Level& parent = _levels.back();
        if (parent.array) {
            parent.value->push_back(std::move(value));
            parent.itemStarts.push_back(start);
            return &parent.value->back();
        }
        // Members of an object are map nodes and keep their address as others are added, so the
        // offset can be recorded at once.
        json* placed = &(*parent.value)[parent.key];
        *placed = std::move(value);
        _doc._offsets[placed] = parent.keyOffset;
        return placed;
    }

    bool scalar(json value) {
        place(std::move(value));
        return true;
    }

    bool open(json empty, bool array) {
        // With 64 containers open, the next one is refused before it is placed.
        if (_levels.size() >= kMaxDepth) {
            return fail(tokenStart(), "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        json* placed = place(std::move(empty));
        _levels.push_back({placed, array});
        return true;
    }

    bool close() {
        // The result is not needed; the call moves the cursor past the closing bracket.
        tokenStart();
        Level& level = _levels.back();
        // The list is complete, so the addresses of its items are final. For an object itemStarts
        // is empty and nothing happens here.
        for (std::size_t i = 0; i < level.itemStarts.size(); ++i)
            _doc._offsets[&(*level.value)[i]] = level.itemStarts[i];
        _levels.pop_back();
        return true;
    }

    JsonDocument& _doc;
    std::string_view _text;
    const std::size_t& _consumed;
    std::size_t _previousEnd = 0;
    std::vector<Level> _levels;
};

std::optional<JsonDocument> JsonDocument::parse(std::string source, std::string_view text,
                                                std::string* error) {
    JsonDocument doc;
    doc._source = std::move(source);
    doc._text = std::string(text);
    std::size_t consumed = 0;
    // Reads the document's own copy of the text, the same one where() measures offsets against
    // later.
    Reader reader(doc, doc._text, consumed);
    const char* begin = doc._text.data();
    CountingIterator first{begin, begin, &consumed};
    CountingIterator last{begin + doc._text.size(), begin, &consumed};
    // The two flags make the parser reject anything after the root value and skip comments.
    bool ok = json::sax_parse(first, last, &reader, json::input_format_t::json, true, true);
    if (!ok || reader.error) {
        if (error) *error = reader.error.value_or(doc._source + ": cannot be read as JSON");
        return std::nullopt;
    }
    doc._lineStarts.push_back(0);
    for (std::size_t i = 0; i < doc._text.size(); ++i)
        if (doc._text[i] == '\n') doc._lineStarts.push_back(i + 1);
    return doc;
}

std::string JsonDocument::where(const std::string& pointer) const {
    const json* value = &_root;
    std::size_t offset = _rootOffset;
    // Each round resolves one token. A missing member makes value null and ends the loop with the
    // offset of the last ancestor found.
    for (std::size_t at = 0; at < pointer.size() && value;) {
        std::size_t end = std::min(pointer.find('/', at + 1), pointer.size());
        value = member(*value, unescape(std::string_view(pointer).substr(at + 1, end - at - 1)));
        if (auto it = value ? _offsets.find(value) : _offsets.end(); it != _offsets.end())
            offset = it->second;
        at = end;
    }
    offset = std::min(offset, _text.size());
    // The last line that starts at or before offset.
    auto line = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), offset) - 1;
    // With lines starting at 0, 10 and 25, offset 12 falls in the line at 10 and gives 2:3.
    return _source + ":" + std::to_string(line - _lineStarts.begin() + 1) + ":" +
           std::to_string(offset - *line + 1);
}

// The reverse of unescape(): the key "a/b~" is added as "/a~1b~0", so a slash in a key is not
// taken for a new level.
std::string JsonDocument::child(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string JsonDocument::child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string JsonDocument::position(const std::string& source, std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    auto before = text.substr(0, offset);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    auto lastBreak = before.rfind('\n');
    std::size_t column = lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
    return source + ":" + std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace tov
