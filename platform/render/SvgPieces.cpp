/*
 * Cuts one element out of an SVG file's text and wraps it as a small SVG document, working on the
 * characters themselves without building a tree. scan() copies the text once and notes where
 * elements with ids and the outermost shared blocks begin and end; standalone() and plainRect()
 * then read those stretches of the copy. References are followed by id until nothing new turns up,
 * and the assembled body has its opacities rewritten last. The helpers pass views into the text
 * they are given, so that text must outlive what they return. What the reader cannot make sense of
 * gives null rather than a partial answer.
 */
#include "platform/render/SvgPieces.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tov {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The views point into the scanned text and nothing is decoded. `whole` runs from the name to the
// closing quote, so its address also tells where the attribute stands, which withOpacityOnPaint
// relies on.
struct Attribute {
    std::string_view name, value, whole;
};

// The cast matters: isspace is undefined for negative values, which the bytes of UTF-8 text can be
// where char is signed.
bool isNameChar(char c) {
    return !std::isspace(static_cast<unsigned char>(c)) && c != '/' && c != '>' && c != '=';
}

// The attributes of a start tag's text (from after its name to before its '>').
std::vector<Attribute> attributesOf(std::string_view tag) {
    std::vector<Attribute> out;
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && !isNameChar(tag[i])) ++i;
        std::size_t nameStart = i;
        while (i < tag.size() && isNameChar(tag[i])) ++i;
        std::string_view name = tag.substr(nameStart, i - nameStart);
        std::size_t quote = tag.find_first_of("\"'", i);
        if (name.empty() || quote == npos) break;
        // Only the quote character that opened the value closes it, so the other kind may stand
        // inside. A value left open ends the list with what was read so far.
        std::size_t close = tag.find(tag[quote], quote + 1);
        if (close == npos) break;
        out.push_back(
            {name, tag.substr(quote + 1, close - quote - 1), tag.substr(nameStart, close + 1 - nameStart)});
        i = close + 1;
    }
    return out;
}

// Where the markup that starts at i ('<') ends, past its '>'; npos when it does not.
std::size_t endOfMarkup(std::string_view xml, std::size_t i) {
    // Comments, CDATA and processing instructions are looked for first because they may hold '>'
    // or a lone quote, which the tag loop below would misread. The search for the end starts past
    // the opening, so the dashes of "<!--" are not taken for those of "-->".
    if (xml.compare(i, 4, "<!--") == 0) {
        std::size_t e = xml.find("-->", i + 4);
        return e == npos ? npos : e + 3;
    }
    if (xml.compare(i, 9, "<![CDATA[") == 0) {
        std::size_t e = xml.find("]]>", i + 9);
        return e == npos ? npos : e + 3;
    }
    if (xml.compare(i, 2, "<?") == 0) {
        std::size_t e = xml.find("?>", i + 2);
        return e == npos ? npos : e + 2;
    }
    // A tag: its '>' is the first outside quoted attribute values.
    char quote = 0;
    for (std::size_t j = i + 1; j < xml.size(); ++j) {
        char c = xml[j];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return j + 1;
        }
    }
    return npos;
}

// Nine significant digits at most, without trailing zeros: 0.5 gives "0.5" and 12 gives "12". The
// longest such text fits well within the buffer.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

bool isLeafShape(std::string_view name) {
    for (std::string_view shape : {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"}) {
        if (name == shape) return true;
    }
    return false;
}

std::string_view nameOf(std::string_view inside) {
    std::size_t end = 0;
    while (end < inside.size() && isNameChar(inside[end])) ++end;
    return inside.substr(0, end);
}

// Calls visit(name, attributes) for every start tag of the text.
template <typename Visit>
void forEachStartTag(std::string_view xml, Visit visit) {
    for (std::size_t i = xml.find('<'); i != npos; i = xml.find('<', i)) {
        std::size_t end = endOfMarkup(xml, i);
        if (end == npos) return;
        if (xml[i + 1] != '/' && xml[i + 1] != '!' && xml[i + 1] != '?') {
            // Strips '<' and '>', and the '/' of a self-closed tag. For "<rect/>" end - i is 7,
            // less 3 leaves "rect"; for "<g>" it is 3, less 2 leaves "g".
            std::string_view inside = xml.substr(i + 1, end - i - (xml[end - 2] == '/' ? 3 : 2));
            std::string_view name = nameOf(inside);
            visit(name, attributesOf(inside.substr(name.size())));
        }
        // Going on from the end of the markup keeps a '<' inside a comment or a quoted value from
        // being taken for a tag.
        i = end;
    }
}

// A shape that paints a fill alone or a stroke alone looks the same with its opacity moved to
// fill-opacity and stroke-opacity, and librsvg then draws it without an intermediate surface.
// Done only where no group or reference in the text paints for its shapes (which could give a
// shape both a fill and a stroke) and the shape has nothing else an opacity would group.
std::string withOpacityOnPaint(std::string_view xml) {
    bool groupsPaint = false;
    struct Change {
        std::size_t at, length;
        std::string text;
    };
    std::vector<Change> changes;
    forEachStartTag(xml, [&](std::string_view name, const std::vector<Attribute>& attributes) {
        const bool leaf = isLeafShape(name);
        const Attribute* opacity = nullptr;
        // These are SVG's defaults: a shape with no fill attribute is filled, one with no stroke
        // attribute is not stroked. So a path with stroke="#000" and opacity="0.5" but no fill
        // counts as painting both and is left alone; with fill="none" added it is rewritten.
        bool fills = true, strokes = false, grouped = false;
        for (const Attribute& a : attributes) {
            if (!leaf && (a.name == "fill" || a.name == "stroke" || a.name == "style")) groupsPaint = true;
            if (a.name == "opacity") opacity = &a;
            if (a.name == "fill") fills = a.value != "none";
            if (a.name == "stroke") strokes = a.value != "none";
            // An existing fill-opacity or stroke-opacity also rules the shape out, since writing a
            // second attribute of the same name would make the XML ill-formed.
            if (a.name == "style" || a.name == "filter" || a.name == "mask" || a.name == "clip-path" ||
                a.name.substr(0, 6) == "marker" || a.name == "fill-opacity" || a.name == "stroke-opacity") {
                grouped = true;
            }
        }
        // With both paints, the fill would show through the inner half of a half-transparent
        // stroke, which opacity on the shape as a whole prevents.
        if (!leaf || !opacity || grouped || (fills && strokes)) return;
        const std::string value(opacity->value);
        // The offset is a pointer difference, which holds only because attributesOf returns views
        // into this same xml and not copies.
        changes.push_back({static_cast<std::size_t>(opacity->whole.data() - xml.data()),
                           opacity->whole.size(),
                           "fill-opacity=\"" + value + "\" stroke-opacity=\"" + value + "\""});
    });
    std::string out(xml);
    if (groupsPaint) return out;
    // Changes were gathered in text order and are applied from the last back, because a
    // replacement differs in length from what it replaces and would shift the offsets after it.
    for (auto c = changes.rbegin(); c != changes.rend(); ++c) out.replace(c->at, c->length, c->text);
    return out;
}

// A plain number (no unit, no percentage); null for anything else.
std::optional<double> plainNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // Requiring the whole text to be used up turns away "10px" and "50%". from_chars also accepts
    // "inf" and "nan", hence the finite check.
    if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// #rgb or #rrggbb as 0xRRGGBB; null for anything else.
std::optional<std::uint32_t> hexColor(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    const std::string_view digits = text.substr(1);
    std::uint32_t rgb = 0;
    auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
    // The length is checked apart from the parsing because other lengths, such as the eight digits
    // of #rrggbbaa, can be valid hex too.
    if (error != std::errc() || at != digits.data() + digits.size() ||
        (digits.size() != 3 && digits.size() != 6))
        return std::nullopt;
    // #rgb stands for #rrggbb.
    if (digits.size() == 3)
        rgb = ((rgb >> 8) & 0xF) * 0x110000 | ((rgb >> 4) & 0xF) * 0x1100 | (rgb & 0xF) * 0x11;
    // For example #1af is read as 0x1AF and widened to 0x11AAFF.
    return rgb;
}

// The rectangle a rect's attributes draw, when they draw a plain one.
std::optional<SvgPieces::PlainRect> plainRectOf(const std::vector<Attribute>& attributes) {
    // Works as a list of what is allowed: an attribute not handled here gives null, be it a
    // transform, a class or even stroke="none", whose value is not a number.
    SvgPieces::PlainRect plain;
    bool filled = false;
    for (const Attribute& a : attributes) {
        if (a.name == "id") continue;
        if (a.name == "fill") {
            auto rgb = hexColor(a.value);
            // Named colours and url() paints end here, as does fill="none".
            if (!rgb) return std::nullopt;
            plain.rgb = *rgb;
            filled = true;
            continue;
        }
        auto value = plainNumber(a.value);
        if (!value) return std::nullopt;
        if (a.name == "x") {
            plain.box.x = *value;
        } else if (a.name == "y") {
            plain.box.y = *value;
        } else if (a.name == "width") {
            plain.box.width = *value;
        } else if (a.name == "height") {
            plain.box.height = *value;
        } else if (a.name == "fill-opacity" || a.name == "opacity") {
            // Both opacities multiply: fill-opacity 0.5 with opacity 0.5 leaves alpha 0.25. Each
            // is clamped first, so 1.5 counts as 1.
            plain.alpha *= std::clamp(*value, 0.0, 1.0);
        } else if ((a.name != "rx" && a.name != "ry") || *value != 0) {
            return std::nullopt;
        }
    }
    // A missing fill is refused because the colour would then come from elsewhere. A zero or
    // absent width or height passes and gives an empty box.
    if (!filled || plain.box.width < 0 || plain.box.height < 0) return std::nullopt;
    return plain;
}

}  // namespace

std::optional<SvgPieces> SvgPieces::scan(std::string_view xml) {
    struct Open {
        std::string id;
        bool shared;
        std::size_t begin;
    };
    SvgPieces pieces;
    // Spans are offsets and not views, so they stay true when the object and its string are moved
    // or copied.
    pieces._xml = std::string(xml);
    std::vector<Open> open;
    bool rootSeen = false;
    int sharedOpen = 0;  // defs or style blocks open around here
    for (std::size_t i = xml.find('<'); i != npos; i = xml.find('<', i)) {
        std::size_t end = endOfMarkup(xml, i);
        if (end == npos) return std::nullopt;
        // Comments, CDATA and processing instructions are stepped over whole, so ids written
        // inside them are not recorded.
        const bool tag = xml[i + 1] != '!' && xml[i + 1] != '?';
        if (tag && xml[i + 1] == '/') {
            if (open.empty()) return std::nullopt;
            const Open& o = open.back();
            // The span takes in both tags and all between them. When an id occurs twice the
            // element that ends last is kept, so an outer one replaces an inner one of the same
            // id.
            if (!o.id.empty()) pieces._elements[o.id] = Span{o.begin, end};
            // Only the outermost block is kept: a style inside defs brings the count from 2 to 1
            // and adds nothing, as the defs span already covers it. This must come before
            // pop_back, which ends the life of what `o` refers to.
            if (o.shared && --sharedOpen == 0) pieces._shared.push_back(Span{o.begin, end});
            open.pop_back();
        } else if (tag) {
            const bool closed = xml[end - 2] == '/';
            std::string_view inside = xml.substr(i + 1, end - i - (closed ? 3 : 2));
            std::size_t nameEnd = 0;
            while (nameEnd < inside.size() && isNameChar(inside[nameEnd])) ++nameEnd;
            std::string_view name = inside.substr(0, nameEnd);
            if (name == "style") pieces._styled = true;
            Open o{{}, name == "defs" || name == "style", i};
            for (const Attribute& a : attributesOf(inside.substr(nameEnd))) {
                if (a.name == "id") o.id = std::string(a.value);
                // Namespace declarations are taken from the root alone, prefixed ones such as
                // xmlns:xlink included, so that prefixes used in a piece stay declared in its new
                // document.
                if (!rootSeen && a.name.substr(0, 5) == "xmlns") {
                    pieces._namespaces += " " + std::string(a.whole);
                }
            }
            if (!rootSeen && name != "svg") return std::nullopt;
            rootSeen = true;
            if (closed) {
                if (!o.id.empty()) pieces._elements[o.id] = Span{i, end};
                if (o.shared && sharedOpen == 0) pieces._shared.push_back(Span{i, end});
            } else {
                if (o.shared) ++sharedOpen;
                open.push_back(std::move(o));
            }
        }
        i = end;
    }
    if (!rootSeen || !open.empty()) return std::nullopt;
    // "xmlns=" does not match "xmlns:xlink=", so a root that declares only prefixes still gets the
    // default SVG namespace, without which its elements would not count as SVG.
    if (pieces._namespaces.find("xmlns=") == std::string::npos) {
        pieces._namespaces += " xmlns=\"http://www.w3.org/2000/svg\"";
    }
    return pieces;
}

// Ids the text refers to: url(#id) and href="#id" (xlink:href too).
void SvgPieces::addReferences(std::string_view text, std::vector<std::string>& ids) const {
    // Each '#' is judged by what stands before it, so colours like fill="#123456" are passed over.
    // In url('#a') the quote shifts "url(" one place further back; the id then runs up to ')' and
    // its closing quote is dropped. An id may be added more than once, which standalone() sorts
    // out.
    for (std::size_t i = text.find('#'); i != npos; i = text.find('#', i + 1)) {
        const std::size_t quoted = i >= 1 && (text[i - 1] == '"' || text[i - 1] == '\'') ? 1 : 0;
        bool byUrl = i >= 4 + quoted && text.substr(i - 4 - quoted, 4) == "url(";
        bool byHref =
            i >= 6 && text.substr(i - 6, 5) == "href=" && (text[i - 1] == '"' || text[i - 1] == '\'');
        if (!byUrl && !byHref) continue;
        std::size_t end = text.find_first_of(byUrl ? ")" : "\"'", i + 1);
        if (end == npos) continue;
        std::string id(text.substr(i + 1, end - i - 1));
        // Quoted url('#id') and url("#id") are read too.
        if (quoted && byUrl && !id.empty()) id.pop_back();
        ids.push_back(std::move(id));
    }
}

std::optional<std::string> SvgPieces::standalone(std::string_view id, std::optional<Box> frame) const {
    auto found = _elements.find(id);
    if (found == _elements.end()) return std::nullopt;
    const Span element = found->second;
    const auto text = [&](const Span& s) { return std::string_view(_xml).substr(s.begin, s.end - s.begin); };
    // Stretches of the file already in the new document; whatever lies inside one of them is not
    // copied again.
    std::vector<Span> included{element};
    std::vector<std::string> references;
    addReferences(text(element), references);
    std::string shared;
    for (const Span& s : _shared) {
        // A shared block around the element would bring the element in twice, and one inside it is
        // in its text already. Siblings in a surrounding defs still arrive if they are referred
        // to.
        if (s.holds(element) || element.holds(s)) continue;
        included.push_back(s);
        shared += text(s);
        addReferences(text(s), references);
    }
    // What it refers to from elsewhere in the file, and what that refers to, never drawn itself.
    std::string referred;
    // The list grows while it is walked, so the loop goes by index and reads the size afresh. It
    // ends even when two elements refer to each other, since one already included is skipped.
    for (std::size_t r = 0; r < references.size(); ++r) {
        auto target = _elements.find(references[r]);
        // Unknown ids are passed over, and so is a target that encloses the element, which would
        // put the element inside its own definitions.
        if (target == _elements.end() || target->second.holds(element)) continue;
        const Span s = target->second;
        if (std::any_of(included.begin(), included.end(), [&](const Span& in) { return in.holds(s); }))
            continue;
        included.push_back(s);
        referred += text(s);
        addReferences(text(s), references);
    }
    std::string root = "<svg" + _namespaces + " overflow=\"visible\"";
    std::string drawn(text(element));
    if (frame) {
        // viewBox and viewport have the same size, so the scale stays 1. A frame at (-3, 2) of 10
        // by 5 gives viewBox "0 0 10 5" and translate(3 -2), which brings the frame's corner to
        // the origin.
        const std::string w = number(frame->width), h = number(frame->height);
        root += " viewBox=\"0 0 " + w + " " + h + "\" width=\"" + w + "\" height=\"" + h + "\"";
        // This group carries a transform only; a fill, stroke or style on it would make
        // withOpacityOnPaint leave the whole body as it is.
        drawn = "<g transform=\"translate(" + number(-frame->x) + " " + number(-frame->y) + ")\">" + drawn +
                "</g>";
    }
    std::string body = shared;
    if (!referred.empty()) body += "<defs>" + referred + "</defs>";
    body += drawn;
    return root + ">" + withOpacityOnPaint(body) + "</svg>";
}

std::optional<SvgPieces::PlainRect> SvgPieces::plainRect(std::string_view id) const {
    auto found = _elements.find(id);
    // A style block could repaint the rect through a selector without any trace in its attributes.
    if (found == _elements.end() || _styled) return std::nullopt;
    const std::string_view element =
        std::string_view(_xml).substr(found->second.begin, found->second.end - found->second.begin);
    // Its tags in order; anything but tags and white space between them makes it not plain.
    std::vector<std::pair<std::string_view, std::vector<Attribute>>> tags;
    std::size_t i = 0;
    while (i < element.size()) {
        if (std::isspace(static_cast<unsigned char>(element[i]))) {
            ++i;
            continue;
        }
        std::size_t end = element[i] == '<' ? endOfMarkup(element, i) : npos;
        // The test for npos comes first: only when the markup has an end is there sure to be a
        // character after '<' to look at.
        if (end == npos || element[i + 1] == '!' || element[i + 1] == '?') return std::nullopt;
        if (element[i + 1] == '/') {
            // "/" cannot be mistaken for an element, as nameOf never returns a name with a slash
            // in it.
            tags.emplace_back("/", std::vector<Attribute>{});  // an end tag (the group's, if plain)
        } else {
            std::string_view inside = element.substr(i + 1, end - i - (element[end - 2] == '/' ? 3 : 2));
            std::string_view name = nameOf(inside);
            tags.emplace_back(name, attributesOf(inside.substr(name.size())));
        }
        i = end;
    }
    // One tag means a self-closed rect. A rect written with a separate end tag makes two and is
    // not taken as plain.
    if (tags.size() == 1 && tags[0].first == "rect") return plainRectOf(tags[0].second);
    // The group was found by its id, so a single attribute must be that id and nothing on the
    // group can alter the rect. Three tags, as in <g id="a"><rect/></g>, leave the last one to
    // close the group.
    const bool groupOfOne = tags.size() == 3 && tags[0].first == "g" && tags[0].second.size() == 1 &&
                            tags[1].first == "rect" && tags[2].first == "/";
    return groupOfOne ? plainRectOf(tags[1].second) : std::nullopt;
}

}  // namespace tov
