#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tov {

// A JSON file read with the position of every value, so that problems found after parsing
// can still say where they are ("kit.json:12:7"). Values are addressed by JSON pointer
// ("/symbols/3/layers/0"); an object member's position is that of its key. Comments
// (// and /* */) are allowed; a key given twice in one object is an error, and so is nesting
// deeper than kMaxDepth.
class JsonDocument {
public:
    // Objects and lists inside one another; the library's own format needs about a dozen.
    static constexpr std::size_t kMaxDepth = 64;

    // Null on a syntax error, with "source:line:column: message" in *error.
    static std::optional<JsonDocument> parse(std::string source, std::string_view text, std::string* error);

    // Moves only: a copy's values would be elsewhere than the positions recorded for them.
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    JsonDocument(JsonDocument&&) noexcept = default;
    JsonDocument& operator=(JsonDocument&&) noexcept = default;

    const std::string& source() const { return _source; }
    const nlohmann::json& root() const { return _root; }

    // "source:line:column" of the value at pointer, or of its nearest ancestor that was read.
    std::string where(const std::string& pointer) const;

    static std::string child(const std::string& pointer, std::string_view key);
    static std::string child(const std::string& pointer, std::size_t index);
    // "source:line:column" of a byte offset into text (1-based line and column).
    static std::string position(const std::string& source, std::string_view text, std::size_t offset);

private:
    class Reader;
    JsonDocument() = default;

    std::string _source;
    std::string _text;
    nlohmann::json _root;
    // Where each value starts, by its place in _root (values never move once their container
    // is complete, and they stay put when the document moves); the root's own apart.
    std::unordered_map<const nlohmann::json*, std::size_t> _offsets;
    std::size_t _rootOffset = 0;
    // The offset of each line's first byte, so that where() finds a line without counting the
    // breaks before it (the library asks for every element's place).
    std::vector<std::size_t> _lineStarts;
};

}  // namespace tov
