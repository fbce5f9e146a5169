/*
 * Turns one parsed JSON document into symbol definitions with their timelines, and adds text field
 * definitions and error messages to the caller's lists. The styles are read first, because text
 * fields look them up by name while the symbols are being read. Each symbol then goes down through
 * layers, keyframes and elements into raw keys, and only when the symbol's length is known are
 * these checked against each other and made into timeline layers. A fault is recorded with its
 * place in the document and reading mostly goes on, so one run can report many faults. A returned
 * symbol may therefore still have errors recorded against it, and the error list decides whether
 * the result can be used.
 */
#include "platform/library/LibraryReader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace tov {
namespace {

using json = nlohmann::json;

// The names a keyframe's "tween" accepts. The error message in readKeyframe spells out the same
// names, so a new ease has to be added in both places.
const std::pair<const char*, Ease> kEases[] = {
    {"linear", Ease::Linear},         {"quadIn", Ease::QuadIn},   {"quadOut", Ease::QuadOut},
    {"quadInOut", Ease::QuadInOut},   {"quintIn", Ease::QuintIn}, {"quintOut", Ease::QuintOut},
    {"quintInOut", Ease::QuintInOut}, {"backOut", Ease::BackOut},
};

// The names "align" accepts; the message in readFormat repeats them and must be kept in step.
const std::pair<const char*, TextAlign> kAligns[] = {
    {"left", TextAlign::Left},
    {"center", TextAlign::Center},
    {"right", TextAlign::Right},
    {"justify", TextAlign::Justify},
};

// What an element may say; a keyframe that holds one element says it inline.
constexpr std::string_view kElementKeys[] = {"art",   "field",   "symbol", "name",  "x",
                                             "y",     "scaleX",  "scaleY", "scale", "rotation",
                                             "alpha", "visible", "color"};

// The casts to unsigned char matter: the <cctype> functions are undefined for negative values,
// which a plain char can hold for bytes outside ASCII. A dot, underscore or dollar sign may also
// stand first; only a leading digit is refused.
bool isLinkageName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$';
    });
}

// Takes exactly "#" and six hex digits, in either case; short forms such as "#FFF" give nothing.
// Each digit shifts the value up by four bits, so "#00001F" runs 0, 0, 0, 0, 1 and ends at 1 * 16
// + 15 = 31.
std::optional<std::uint32_t> parseRgb(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : text.substr(1)) {
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    return rgb;
}

// Tells a keyframe that carries an element inline from one that shows nothing. Any one element key
// is enough, so a keyframe with just "x" counts as an element and readElement then reports that
// its kind is missing.
bool hasElementKeys(const json& object) {
    return std::any_of(std::begin(kElementKeys), std::end(kElementKeys),
                       [&](std::string_view key) { return object.contains(key); });
}

}  // namespace

std::vector<SymbolDef> LibraryReader::read(const JsonDocument& doc, std::vector<TextFieldDef>& texts,
                                           std::vector<std::string>& errors) {
    LibraryReader reader(doc, texts, errors);
    std::vector<SymbolDef> out;
    const json& root = doc.root();
    // A wrong root or an unknown top-level key ends the reading of this document, and its symbols
    // are not looked at.
    if (!reader.isObject(root, "", "a library file") || !reader.checkKeys(root, "", {"styles", "symbols"}))
        return out;
    if (auto it = root.find("styles"); it != root.end()) reader.readStyles(*it, "/styles");
    const json* symbols = reader.arrayMember(root, "", "symbols", true);
    if (!symbols) return out;
    // A symbol that cannot be read is left out and the next one is still tried. The pointer keeps
    // the index in the file, not the index in out, so errors point at the right entry.
    for (std::size_t i = 0; i < symbols->size(); ++i) {
        if (auto def = reader.readSymbol((*symbols)[i], JsonDocument::child("/symbols", i)))
            out.push_back(std::move(*def));
    }
    return out;
}

// Builds "place: symbol "name": message". The symbol part appears only while _symbol is set, which
// readSymbol does once it has a valid linkage name.
void LibraryReader::error(const std::string& pointer, const std::string& message) {
    std::string context = _symbol.empty() ? "" : "symbol \"" + _symbol + "\": ";
    _errors.push_back(_doc.where(pointer) + ": " + context + message);
}

bool LibraryReader::isObject(const json& value, const std::string& pointer, std::string_view what) {
    if (value.is_object()) return true;
    error(pointer, std::string(what) + " must be a JSON object");
    return false;
}

// Reports each unknown key rather than stopping at the first. The allowed keys come in two lists
// so that a keyframe can add its own keys to the shared element keys.
bool LibraryReader::checkKeys(const json& object, const std::string& pointer,
                              std::initializer_list<std::string_view> allowed,
                              std::span<const std::string_view> more) {
    bool ok = true;
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        if (std::find(more.begin(), more.end(), key) != more.end()) continue;
        error(JsonDocument::child(pointer, key), "unknown key \"" + key + "\"");
        ok = false;
    }
    return ok;
}

// Null means absent or not a list. A wrong type is always reported, absence only when the key is
// required. The pointer leads into the document's own data, so it must not outlive the document.
const json* LibraryReader::arrayMember(const json& object, const std::string& pointer, const char* key,
                                       bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) error(pointer, std::string("\"") + key + "\" is missing");
        return nullptr;
    }
    if (it->is_array()) return &*it;
    error(JsonDocument::child(pointer, key), std::string("\"") + key + "\" must be a list");
    return nullptr;
}

// Nothing comes back both for an absent key, which is silent, and for a bad value, which is
// reported. Callers can thus use value_or for a default, and those that require the key test
// contains to report absence themselves. integer, text and flag follow the same rule.
std::optional<double> LibraryReader::number(const json& object, const std::string& pointer, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_number() && std::isfinite(it->get<double>())) return it->get<double>();
    error(JsonDocument::child(pointer, key), std::string("\"") + key + "\" must be a number");
    return std::nullopt;
}

std::optional<int> LibraryReader::integer(const json& object, const std::string& pointer, const char* key,
                                          int min, int max) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    // The range, inclusive at both ends, is tested on the JSON value before it is converted, so a
    // number too big for int is refused instead of being cut down into range. A value written 2.0
    // is stored as a floating-point number and is refused too.
    if (it->is_number_integer() && *it >= min && *it <= max) return it->get<int>();
    error(JsonDocument::child(pointer, key), std::string("\"") + key + "\" must be a whole number from " +
                                                 std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
}

std::optional<std::string> LibraryReader::text(const json& object, const std::string& pointer,
                                               const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    error(JsonDocument::child(pointer, key), std::string("\"") + key + "\" must be a text");
    return std::nullopt;
}

std::optional<bool> LibraryReader::flag(const json& object, const std::string& pointer, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_boolean()) return it->get<bool>();
    error(JsonDocument::child(pointer, key), std::string("\"") + key + "\" must be true or false");
    return std::nullopt;
}

// Styles are kept per document, under their names. One that is not an object or has an unknown key
// is dropped; one with a bad value is kept without that value, the fault being already reported.
void LibraryReader::readStyles(const json& styles, const std::string& pointer) {
    if (!isObject(styles, pointer, "\"styles\"")) return;
    for (const auto& [name, style] : styles.items()) {
        std::string at = JsonDocument::child(pointer, name);
        if (!isObject(style, at, "a style") ||
            !checkKeys(style, at, {"font", "size", "bold", "italic", "color", "align"}))
            continue;
        TextFormat format;
        readFormat(style, at, format);
        _styles.emplace_back(name, format);
    }
}

// Overwrites only what the object gives validly and leaves the rest of format as it was. That lets
// the same method fill an empty format for a style and lay a field's own settings over those
// already gathered.
void LibraryReader::readFormat(const json& object, const std::string& pointer, TextFormat& format) {
    if (auto font = text(object, pointer, "font")) format.font = *font;
    if (auto size = number(object, pointer, "size")) {
        if (*size > 0) {
            format.size = *size;
        } else {
            error(JsonDocument::child(pointer, "size"), "\"size\" must be above 0");
        }
    }
    if (auto bold = flag(object, pointer, "bold")) format.bold = *bold;
    if (auto italic = flag(object, pointer, "italic")) format.italic = *italic;
    if (auto color = text(object, pointer, "color")) {
        if (auto rgb = parseRgb(*color)) {
            format.color = *rgb;
        } else {
            error(JsonDocument::child(pointer, "color"), "\"color\" must be written #RRGGBB");
        }
    }
    if (auto align = text(object, pointer, "align")) {
        auto it = std::find_if(std::begin(kAligns), std::end(kAligns),
                               [&](const auto& a) { return *align == a.first; });
        if (it != std::end(kAligns)) {
            format.align = it->second;
        } else {
            error(JsonDocument::child(pointer, "align"), "\"align\" must be left, center, right or justify");
        }
    }
}

// Gives nothing only when there is no usable linkage name. Later faults are recorded and the
// definition is still returned, so the rest of the symbol gets checked as well.
std::optional<SymbolDef> LibraryReader::readSymbol(const json& symbol, const std::string& pointer) {
    // Errors found before the new name is known must not be put down to the symbol read before.
    _symbol.clear();
    if (!isObject(symbol, pointer, "a symbol")) return std::nullopt;
    auto linkage = text(symbol, pointer, "linkage");
    if (!linkage) {
        // text has already reported a linkage of the wrong type, so only a missing one is left to
        // report here.
        if (!symbol.contains("linkage")) error(pointer, "a symbol needs a \"linkage\" name");
        return std::nullopt;
    }
    if (!isLinkageName(*linkage)) {
        error(
            JsonDocument::child(pointer, "linkage"),
            "\"" + *linkage + "\" is not a linkage name (letters, digits, _ . $; not starting with a digit)");
        return std::nullopt;
    }
    _symbol = *linkage;
    // The result is ignored on purpose of going on: an unknown key is an error, but the known ones
    // can still be read and checked.
    checkKeys(symbol, pointer, {"linkage", "frames", "labels", "autoplay", "layers"});

    SymbolDef def;
    def.linkage = *linkage;
    def.where = _doc.where(pointer);
    def.autoplay = flag(symbol, pointer, "autoplay").value_or(true);
    def.timeline = std::make_shared<Timeline>();

    std::vector<FrameLabel> labels = readLabels(symbol, pointer);

    std::vector<std::vector<RawKey>> layers;
    std::vector<std::string> layerNames;
    if (const json* list = arrayMember(symbol, pointer, "layers", false)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string at = JsonDocument::child(JsonDocument::child(pointer, "layers"), i);
            // The default name counts from 1 and is used in error messages. readLayer gets it by
            // reference and replaces it if the layer names itself.
            layerNames.push_back("layer " + std::to_string(i + 1));
            layers.push_back(readLayer((*list)[i], at, def, layerNames.back()));
        }
    }

    Timeline& timeline = *def.timeline;
    // Must come after the labels and layers are read, since the length may be derived from them,
    // and before addLayers, which runs an open last keyframe up to this frame.
    timeline.totalFrames = totalFrames(symbol, pointer, layers, labels);
    for (const auto& label : labels) {
        // This can happen only when "frames" is given: a derived length already reaches the
        // furthest label.
        if (label.frame > timeline.totalFrames) {
            error(JsonDocument::child(JsonDocument::child(pointer, "labels"), label.name),
                  "label \"" + label.name + "\" is on frame " + std::to_string(label.frame) +
                      ", past the last frame " + std::to_string(timeline.totalFrames));
        }
    }
    // Labels come out of the JSON object in name order, and the stable sort keeps that order for
    // labels on the same frame.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    timeline.labels = std::move(labels);
    for (std::size_t i = 0; i < layers.size(); ++i)
        addLayers(layerNames[i], std::move(layers[i]), timeline.totalFrames, timeline);
    // Errors reported after this symbol must not carry its name.
    _symbol.clear();
    return def;
}

std::vector<FrameLabel> LibraryReader::readLabels(const json& symbol, const std::string& pointer) {
    std::vector<FrameLabel> labels;
    auto it = symbol.find("labels");
    if (it == symbol.end()) return labels;
    std::string at = JsonDocument::child(pointer, "labels");
    if (!isObject(*it, at, "\"labels\"")) return labels;
    for (const auto& [name, frame] : it->items()) {
        if (name.empty()) {
            error(at, "a frame label cannot be empty");
        } else if (auto f = integer(*it, at, name.c_str(), 1, kMaxFrames)) {
            labels.push_back({name, *f});
        }
    }
    return labels;
}

// An explicit "frames" wins. Otherwise the length is the furthest frame that a label or keyframe
// reaches, and at least 1. A keyframe at 5 with hold 10 reaches 5 + 10 - 1 = 14; with a label on
// frame 20 the symbol has 20 frames.
int LibraryReader::totalFrames(const json& symbol, const std::string& pointer,
                               const std::vector<std::vector<RawKey>>& layers,
                               const std::vector<FrameLabel>& labels) {
    if (auto frames = integer(symbol, pointer, "frames", 1, kMaxFrames)) return *frames;
    int total = 1;
    for (const auto& label : labels) total = std::max(total, label.frame);
    for (const auto& keys : layers) {
        // A keyframe without a hold counts for its own frame alone here; how far it really lasts
        // is settled in addLayers, which needs this total.
        for (const auto& key : keys) total = std::max(total, key.frame + key.hold.value_or(1) - 1);
    }
    // Frame and hold are each within kMaxFrames, but together they can pass it. The cap leaves
    // such a keyframe beyond the last frame, where addLayers reports it.
    return std::min(total, kMaxFrames);
}

std::vector<LibraryReader::RawKey> LibraryReader::readLayer(const json& layer, const std::string& pointer,
                                                            SymbolDef& def, std::string& name) {
    std::vector<RawKey> keys;
    if (!isObject(layer, pointer, "a layer") || !checkKeys(layer, pointer, {"name", "keyframes"}))
        return keys;
    // If the name is absent or not a text, the default passed in by readSymbol stays.
    name = text(layer, pointer, "name").value_or(name);
    const json* list = arrayMember(layer, pointer, "keyframes", true);
    if (!list) return keys;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (auto key = readKeyframe((*list)[i],
                                    JsonDocument::child(JsonDocument::child(pointer, "keyframes"), i), def))
            keys.push_back(std::move(*key));
    }
    return keys;
}

std::optional<LibraryReader::RawKey> LibraryReader::readKeyframe(const json& key, const std::string& pointer,
                                                                 SymbolDef& def) {
    // The element keys are allowed here too, because a keyframe with a single element may write it
    // inline.
    if (!isObject(key, pointer, "a keyframe") ||
        !checkKeys(key, pointer, {"frame", "hold", "tween", "elements"}, kElementKeys))
        return std::nullopt;
    RawKey raw;
    raw.pointer = pointer;
    auto frame = integer(key, pointer, "frame", 1, kMaxFrames);
    if (!frame) {
        if (!key.contains("frame")) error(pointer, "a keyframe needs its \"frame\"");
        return std::nullopt;
    }
    raw.frame = *frame;
    // An absent hold and a bad one must not be confused: absent means the keyframe lasts until the
    // next one or the symbol's end, while a bad one drops the keyframe.
    if (key.contains("hold")) {
        raw.hold = integer(key, pointer, "hold", 1, kMaxFrames);
        if (!raw.hold) return std::nullopt;
    }
    if (auto it = key.find("tween"); it != key.end()) {
        // Only a string is looked up among the eases; other types get the end marker, so a boolean
        // falls to the next test and the rest to the error. A plain true keeps the ease that
        // RawKey starts with.
        auto ease = it->is_string() ? std::find_if(std::begin(kEases), std::end(kEases),
                                                   [&](const auto& e) { return *it == e.first; })
                                    : std::end(kEases);
        if (it->is_boolean()) {
            raw.tween = it->get<bool>();
        } else if (ease != std::end(kEases)) {
            raw.tween = true;
            raw.ease = ease->second;
        } else {
            error(JsonDocument::child(pointer, "tween"),
                  "\"tween\" must be true, false or an ease: linear, quadIn, quadOut, quadInOut, quintIn, "
                  "quintOut, "
                  "quintInOut, backOut");
        }
    }
    const json* list = arrayMember(key, pointer, "elements", false);
    bool inlineElement = hasElementKeys(key);
    // An empty "elements" list counts as given, so it also clashes with inline keys.
    if (list && inlineElement) {
        error(pointer, "a keyframe gives either \"elements\" or one element, not both");
        return std::nullopt;
    }
    // With neither form the keyframe stays without elements, which is valid: the layer shows
    // nothing while it lasts.
    if (list) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string at = JsonDocument::child(JsonDocument::child(pointer, "elements"), i);
            const json& element = (*list)[i];
            if (!isObject(element, at, "an element") || !checkKeys(element, at, {}, kElementKeys)) continue;
            if (auto placement = readElement(element, at, def)) raw.elements.push_back(std::move(*placement));
        }
    } else if (inlineElement) {
        // The keyframe object itself is read as the element. readElement looks up just the keys it
        // needs, so "frame" or "hold" beside them do no harm.
        if (auto placement = readElement(key, pointer, def)) raw.elements.push_back(std::move(*placement));
    }
    return raw;
}

// Produces the placement for the timeline and, beside it in def.uses, a note of what the element
// refers to and where it was written. Whether the art or symbol exists is not checked here.
std::optional<Placement> LibraryReader::readElement(const json& element, const std::string& pointer,
                                                    SymbolDef& def) {
    // Each contains counts as 0 or 1, so the sum is 1 exactly when the element has one kind.
    int kinds = element.contains("art") + element.contains("field") + element.contains("symbol");
    if (kinds != 1) {
        error(pointer, kinds == 0 ? "an element needs one of \"art\", \"field\" or \"symbol\""
                                  : "an element is one of \"art\", \"field\" or \"symbol\", not several");
        return std::nullopt;
    }
    std::string name = text(element, pointer, "name").value_or("");
    std::optional<Placement> placement;
    ElementUse use;
    use.name = name;
    use.where = _doc.where(pointer);
    if (element.contains("field")) {
        // Recorded without returning, so that faults inside the field are found in the same run.
        if (element.contains("x") || element.contains("y"))
            error(pointer, "a text field is placed by its \"box\", not by \"x\" and \"y\"");
        use.kind = ElementUse::Kind::Field;
        placement = readField(*element.find("field"), JsonDocument::child(pointer, "field"), name);
    } else if (element.contains("art")) {
        auto art = text(element, pointer, "art");
        auto file = art ? readArt(*art, JsonDocument::child(pointer, "art")) : std::nullopt;
        if (!file) return std::nullopt;
        use.kind = ElementUse::Kind::Art;
        // The cleaned path from readArt is used for both the target and the placement, so
        // different spellings of one file give the same reference. addLayers depends on that when
        // it compares the elements of a tween.
        use.target = *file;
        placement = Placement{artRef(*file), name, {}};
    } else {
        auto symbol = text(element, pointer, "symbol");
        if (!symbol) return std::nullopt;
        use.kind = ElementUse::Kind::Symbol;
        use.target = *symbol;
        placement = Placement{*symbol, name, {}};
    }
    if (!placement) return std::nullopt;
    PlacementProps& p = placement->props;
    // Each property falls back to what the placement already holds. For a text field, x and y were
    // set from its box by readField, so they must not be reset to zero here.
    p.x = number(element, pointer, "x").value_or(p.x);
    p.y = number(element, pointer, "y").value_or(p.y);
    // "scale" has to be read before the single axes so that these can override it: scale 2 with
    // scaleY 3 gives scaleX 2 and scaleY 3.
    if (auto scale = number(element, pointer, "scale")) p.scaleX = p.scaleY = *scale;
    p.scaleX = number(element, pointer, "scaleX").value_or(p.scaleX);
    p.scaleY = number(element, pointer, "scaleY").value_or(p.scaleY);
    p.rotation = number(element, pointer, "rotation").value_or(p.rotation);
    p.alpha = number(element, pointer, "alpha").value_or(p.alpha);
    p.visible = flag(element, pointer, "visible").value_or(p.visible);
    if (auto it = element.find("color"); it != element.end())
        readColor(*it, JsonDocument::child(pointer, "color"), p.color);
    // Reached only by elements that are accepted, so uses and placements are added together.
    def.uses.push_back(std::move(use));
    return placement;
}

// Returns "file#id" with the path cleaned up: "ui/./a/../b.svg#ok" becomes "ui/b.svg#ok".
std::optional<std::string> LibraryReader::readArt(const std::string& value, const std::string& pointer) {
    // The last "#" divides the two parts, so a file name may contain one but an element id may
    // not. Both parts must be non-empty.
    auto hash = value.rfind('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == value.size()) {
        error(pointer, "art is written \"file.svg#element-id\", not \"" + value + "\"");
        return std::nullopt;
    }
    // Art paths stay inside the art folder.
    std::filesystem::path file = std::filesystem::path(value.substr(0, hash)).lexically_normal();
    // Normalizing works on the text alone and folds away inner "..", so one that is left leads out
    // of the folder: "a/../../b.svg" becomes "../b.svg". The root tests are needed besides
    // is_absolute because on Windows "C:b.svg" and "/b.svg" are not absolute, yet do not start
    // from the art folder.
    bool escapes = file.is_absolute() || file.has_root_name() || file.has_root_directory() ||
                   std::any_of(file.begin(), file.end(), [](const auto& part) { return part == ".."; });
    if (escapes) {
        error(pointer, "the art file \"" + value.substr(0, hash) + "\" must lie inside the art folder");
        return std::nullopt;
    }
    // generic_string writes forward slashes on every platform, so references look the same
    // everywhere.
    return file.generic_string() + value.substr(hash);
}

std::optional<Placement> LibraryReader::readField(const json& field, const std::string& pointer,
                                                  const std::string& name) {
    if (!isObject(field, pointer, "\"field\"") ||
        !checkKeys(field, pointer,
                   {"box", "style", "font", "size", "bold", "italic", "color", "align", "text", "wrap",
                    "mouseEnabled"}))
        return std::nullopt;
    auto box = field.find("box");
    // The order of the tests matters: the type and size must be settled before elements 2 and 3
    // are indexed. The position may be negative, the width and height may not even be 0.
    bool boxOk = box != field.end() && box->is_array() && box->size() == 4 &&
                 std::all_of(box->begin(), box->end(),
                             [](const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }) &&
                 (*box)[2] > 0 && (*box)[3] > 0;
    if (!boxOk) {
        error(box == field.end() ? pointer : JsonDocument::child(pointer, "box"),
              "a text field needs \"box\": [x, y, width, height] with a width and height above 0");
        return std::nullopt;
    }
    TextFieldDef def;
    // The format is built from weak to strong: the defaults, then the named style, then the
    // field's own keys through readFormat.
    def.format = TextFormat::defaults();
    if (auto style = text(field, pointer, "style")) {
        auto it =
            std::find_if(_styles.begin(), _styles.end(), [&](const auto& s) { return s.first == *style; });
        if (it != _styles.end()) {
            def.format.merge(it->second);
        } else {
            error(JsonDocument::child(pointer, "style"), "no style \"" + *style + "\" in this file");
        }
    }
    readFormat(field, pointer, def.format);
    def.width = (*box)[2].get<double>();
    def.height = (*box)[3].get<double>();
    def.text = text(field, pointer, "text").value_or("");
    def.wrap = flag(field, pointer, "wrap").value_or(false);
    def.mouseEnabled = flag(field, pointer, "mouseEnabled").value_or(false);

    // Equal fields share one ref, so a field that goes on over several keyframes stays one object.
    auto same = std::find(_texts.begin(), _texts.end(), def);
    // When there is no match, same is the end and the distance equals the list's size, which is
    // the very index the new entry gets: with 3 entries it is 3. It has to be taken before
    // push_back, which may invalidate the iterator.
    std::size_t index = static_cast<std::size_t>(same - _texts.begin());
    if (same == _texts.end()) _texts.push_back(std::move(def));
    Placement placement{textRef(index), name, {}};
    // The position goes into the placement and not into the definition, so fields that differ only
    // in where they stand still share one definition and can be tweened between places.
    placement.props.x = (*box)[0].get<double>();
    placement.props.y = (*box)[1].get<double>();
    return placement;
}

// Both keys are optional, and what is not given keeps the value already in out.
void LibraryReader::readColor(const json& color, const std::string& pointer, ColorTransform& out) {
    if (!isObject(color, pointer, "\"color\"") || !checkKeys(color, pointer, {"multiply", "offset"})) return;
    // Writes through the four pointers only after the whole list has passed, so a bad list never
    // leaves the color half changed. The numbers must be finite but are not held to a range.
    auto four = [&](const char* key, double* r, double* g, double* b, double* a) {
        auto it = color.find(key);
        if (it == color.end()) return;
        bool ok = it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const json& v) {
                      return v.is_number() && std::isfinite(v.get<double>());
                  });
        if (!ok) {
            error(JsonDocument::child(pointer, key),
                  std::string("\"") + key + "\" must be [red, green, blue, alpha]");
            return;
        }
        *r = (*it)[0];
        *g = (*it)[1];
        *b = (*it)[2];
        *a = (*it)[3];
    };
    four("multiply", &out.redMultiplier, &out.greenMultiplier, &out.blueMultiplier, &out.alphaMultiplier);
    four("offset", &out.redOffset, &out.greenOffset, &out.blueOffset, &out.alphaOffset);
}

// A timeline layer holds at most one element per keyframe, so a layer whose keyframes show several
// is split into one sublayer per element position. The first pass works out where each keyframe
// ends and checks it against its neighbor; the second builds the sublayers, and only if the first
// found no fault.
void LibraryReader::addLayers(const std::string& name, std::vector<RawKey> keys, int total,
                              Timeline& timeline) {
    bool ok = true;
    std::vector<int> ends(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const RawKey& key = keys[i];
        const RawKey* next = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
        std::string frame = std::to_string(key.frame);
        if (next && next->frame <= key.frame) {
            error(next->pointer, "keyframes of layer \"" + name + "\" must be in frame order (frame " +
                                     std::to_string(next->frame) + " comes after frame " + frame + ")");
            ok = false;
            continue;
        }
        // The end is the last frame shown, inclusive. With keyframes at 1 and 11 in a symbol of 20
        // frames and no holds, the ends are 10 and 20. A hold of 5 on the first ends it at 5 and
        // leaves frames 6 to 10 without a keyframe.
        ends[i] = key.hold ? key.frame + *key.hold - 1 : next ? next->frame - 1 : total;
        if (next && ends[i] >= next->frame) {
            error(key.pointer, "the keyframe at frame " + frame + " holds until frame " +
                                   std::to_string(ends[i]) + ", over the next keyframe at frame " +
                                   std::to_string(next->frame));
            ok = false;
        } else if (ends[i] > total) {
            error(key.pointer, "the keyframe at frame " + frame + " reaches frame " +
                                   std::to_string(ends[i]) + ", past the last frame " +
                                   std::to_string(total));
            ok = false;
        }
        if (!key.tween) continue;
        // A tween must run straight into its target. Without a hold that is so whenever a next
        // keyframe exists; a hold that stops short leaves a gap, and the last keyframe has nothing
        // to tween to.
        if (!next || next->frame != ends[i] + 1) {
            error(key.pointer,
                  "the tween at frame " + frame + " needs a keyframe right after it to tween to");
            ok = false;
            continue;
        }
        // Elements are matched by position, because position decides the sublayer, and both
        // reference and name must agree. The next keyframe may show further elements, which simply
        // appear there.
        for (std::size_t e = 0; e < key.elements.size(); ++e) {
            const Placement& from = key.elements[e];
            bool same = e < next->elements.size() && next->elements[e].ref == from.ref &&
                        next->elements[e].name == from.name;
            if (same) continue;
            error(key.pointer, "the tween at frame " + frame + " cannot reach element " +
                                   std::to_string(e + 1) + ": the keyframe at frame " +
                                   std::to_string(next->frame) +
                                   " does not show the same element in that place");
            ok = false;
        }
    }
    // One fault withholds the whole layer. Some ends may still be 0 after an order error, so they
    // must not be turned into durations.
    if (!ok) return;
    std::size_t sublayers = 0;
    // The keyframe with the most elements sets the number of sublayers. If none has any, the
    // result is 0 and the layer adds nothing to the timeline.
    for (const auto& key : keys) sublayers = std::max(sublayers, key.elements.size());
    for (std::size_t s = 0; s < sublayers; ++s) {
        TimelineLayer layer;
        layer.name = sublayers == 1 ? name : name + "/" + std::to_string(s + 1);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Keyframe kf;
            kf.frame = keys[i].frame;
            // Both ends count: frames 1 to 10 last 10 - 1 + 1 = 10.
            kf.duration = ends[i] - keys[i].frame + 1;
            // Where a keyframe has fewer elements than there are sublayers, it is still added, but
            // without a placement. With 2 elements and then 1, the second sublayer gets an empty
            // second keyframe, so its element goes away at that frame.
            if (s < keys[i].elements.size()) {
                kf.placement = keys[i].elements[s];
                kf.tween = keys[i].tween;
                kf.ease = keys[i].ease;
            }
            layer.keyframes.push_back(std::move(kf));
        }
        timeline.layers.push_back(std::move(layer));
    }
}

}  // namespace tov
