#pragma once
#include <cairo.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tov {

// What librsvg does not tell: for every element with an id, the transform its ancestors apply
// (the element's own transform excluded), read from the SVG's XML. The art's registration
// point is the origin of an element's own coordinates, so this is what turns librsvg's
// document-space boxes back into element space.
class SvgStructure {
public:
    // Null when the XML cannot be read; the error goes into *error.
    static std::optional<SvgStructure> parse(std::string_view xml, std::string* error);
    // A transform attribute ("translate(10 20) rotate(45)"); null when malformed.
    static std::optional<cairo_matrix_t> parseTransform(std::string_view text);

    bool has(std::string_view id) const { return _ancestors.find(id) != _ancestors.end(); }
    // Identity for an id the file does not have.
    cairo_matrix_t ancestorTransform(std::string_view id) const;

private:
    std::map<std::string, cairo_matrix_t, std::less<>> _ancestors;
};

}  // namespace tov
