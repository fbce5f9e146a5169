#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

// The XML of each element of an SVG file with an id, so one element can be made into a
// document of its own: the element in its own coordinates (its ancestors and the file's viewBox
// left out), with the file's defs and style blocks and whatever else it refers to by id. librsvg
// draws such a small document at the cost of the element, where drawing the element as a layer
// of the whole file costs intermediate surfaces as large as the whole file at the drawn scale.
class SvgPieces {
public:
    struct Box {
        double x = 0, y = 0, width = 0, height = 0;
    };
    // A rectangle of one flat colour, square-cornered and unstroked: drawn as a fill, it looks
    // the same as its raster and costs none.
    struct PlainRect {
        Box box;
        std::uint32_t rgb = 0;  // 0xRRGGBB
        double alpha = 1;
    };

    // Null when the root is not an svg element or the text cannot be read for its elements.
    static std::optional<SvgPieces> scan(std::string_view xml);

    bool has(std::string_view id) const { return _elements.find(id) != _elements.end(); }
    // The element as a document of its own, drawn unclipped; null for an id the file does not
    // have. Without a frame its user space is the element's own, placed at the viewport's
    // corner. With one (a box in the element's own space) the element is moved so that the
    // frame's corner is the document's origin and the frame its viewBox, of the same size as its
    // viewport. Shapes that paint once have their opacity on their paint.
    std::optional<std::string> standalone(std::string_view id, std::optional<Box> frame = std::nullopt) const;
    // The element as a plain rectangle, when it is one: a rect with x, y, width, height, a
    // colour fill (#rgb or #rrggbb) and opacities alone, by itself or alone in a group with no
    // attribute but its id, in a file with no style blocks. Null for anything else.
    std::optional<PlainRect> plainRect(std::string_view id) const;

private:
    struct Span {
        std::size_t begin = 0, end = 0;
        bool holds(const Span& other) const { return begin <= other.begin && other.end <= end; }
    };

    void addReferences(std::string_view text, std::vector<std::string>& ids) const;

    std::string _xml;
    std::string _namespaces;  // the root's xmlns attributes
    std::map<std::string, Span, std::less<>> _elements;
    std::vector<Span> _shared;  // outermost defs and style blocks
    bool _styled = false;       // a style block anywhere in the file
};

}  // namespace tov
