#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Timeline.h"
#include "platform/library/JsonDocument.h"
#include "platform/library/SymbolDef.h"
#include "platform/library/TextFieldDef.h"

namespace tov {

// Reads the symbols of one library file (the format is described in docs/library.md) into
// timelines. Several elements on one keyframe go to sublayers of their layer, element i of
// every keyframe on sublayer i, so an element keeps its identity while it keeps its place in
// the list. What refers to other files (symbols, art) is only recorded here; the library
// checks it once every file is read.
class LibraryReader {
public:
    static constexpr int kMaxFrames = 100000;

    // Every problem goes to errors as "file:line:column: message"; symbols with problems are
    // still returned, as far as they could be read.
    static std::vector<SymbolDef> read(const JsonDocument& doc, std::vector<TextFieldDef>& texts,
                                       std::vector<std::string>& errors);

    // The placement refs of art and text fields (symbols are referred to by linkage name).
    static std::string artRef(std::string_view fileAndId) { return "art:" + std::string(fileAndId); }
    static std::string textRef(std::size_t index) { return "text:" + std::to_string(index); }

private:
    using json = nlohmann::json;

    struct RawKey {
        int frame = 1;
        std::optional<int> hold;
        bool tween = false;
        Ease ease = Ease::Linear;
        std::vector<Placement> elements;
        std::string pointer;
    };

    LibraryReader(const JsonDocument& doc, std::vector<TextFieldDef>& texts, std::vector<std::string>& errors)
        : _doc(doc), _texts(texts), _errors(errors) {}

    void error(const std::string& pointer, const std::string& message);
    bool checkKeys(const json& object, const std::string& pointer,
                   std::initializer_list<std::string_view> allowed,
                   std::span<const std::string_view> more = {});
    bool isObject(const json& value, const std::string& pointer, std::string_view what);
    const json* arrayMember(const json& object, const std::string& pointer, const char* key, bool required);
    std::optional<double> number(const json& object, const std::string& pointer, const char* key);
    std::optional<int> integer(const json& object, const std::string& pointer, const char* key, int min,
                               int max);
    std::optional<std::string> text(const json& object, const std::string& pointer, const char* key);
    std::optional<bool> flag(const json& object, const std::string& pointer, const char* key);

    void readStyles(const json& styles, const std::string& pointer);
    void readFormat(const json& object, const std::string& pointer, TextFormat& format);
    std::optional<SymbolDef> readSymbol(const json& symbol, const std::string& pointer);
    // The symbol's frame labels in the order written; bad ones are reported and left out.
    std::vector<FrameLabel> readLabels(const json& symbol, const std::string& pointer);
    std::vector<RawKey> readLayer(const json& layer, const std::string& pointer, SymbolDef& def,
                                  std::string& name);
    std::optional<RawKey> readKeyframe(const json& key, const std::string& pointer, SymbolDef& def);
    std::optional<Placement> readElement(const json& element, const std::string& pointer, SymbolDef& def);
    std::optional<std::string> readArt(const std::string& value, const std::string& pointer);
    std::optional<Placement> readField(const json& field, const std::string& pointer,
                                       const std::string& name);
    void readColor(const json& color, const std::string& pointer, ColorTransform& out);
    int totalFrames(const json& symbol, const std::string& pointer,
                    const std::vector<std::vector<RawKey>>& layers, const std::vector<FrameLabel>& labels);
    void addLayers(const std::string& name, std::vector<RawKey> keys, int total, Timeline& timeline);

    const JsonDocument& _doc;
    std::vector<TextFieldDef>& _texts;
    std::vector<std::string>& _errors;
    std::vector<std::pair<std::string, TextFormat>> _styles;
    std::string _symbol;  // the symbol being read, for messages
};

}  // namespace tov
