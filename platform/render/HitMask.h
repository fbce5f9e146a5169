#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/SvgDocument.h"

namespace tov {

// Which pixels of an SVG element's rendering have ink, one bit each, at 1x (smaller for art
// wider or taller than kMaxSide): what shape-flag hit tests look at, for a thirty-second of the
// memory of a raster of the same size.
class HitMask {
public:
    static constexpr int kMaxSide = 2048;

    // Null when the element is missing (logged by the document).
    static std::shared_ptr<const HitMask> of(const SvgDocument& document, std::string_view id);

    // Whether the point, in the element's own coordinates, falls on ink.
    bool covers(double x, double y) const;
    std::size_t bytes() const { return _bits.size() * sizeof(std::uint64_t) + sizeof(HitMask); }

private:
    double _scale = 1;
    int _left = 0, _top = 0, _width = 0, _height = 0;
    std::vector<std::uint64_t> _bits;  // row by row, _width bits a row rounded up to 64
};

}  // namespace tov
