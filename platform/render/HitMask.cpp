/*
 * Renders an SVG element once into an 8-bit alpha surface and packs the result into one bit a
 * pixel, so that later point queries need neither Cairo nor the document. of() fixes the scale and
 * the top-left pixel. covers() puts a point through that same mapping, so the two must change
 * together.
 */
#include "platform/render/HitMask.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace tov {
namespace {

// A row of 100 pixels takes 2 words; its pixel 70 is bit 6 of the second.
std::size_t wordsPerRow(int width) {
    return (static_cast<std::size_t>(width) + 63) / 64;
}

}  // namespace

std::shared_ptr<const HitMask> HitMask::of(const SvgDocument& document, std::string_view id) {
    std::optional<SvgDocument::Bounds> ink = document.inkBounds(id);
    if (!ink) return nullptr;
    auto mask = std::make_shared<HitMask>();
    // An element without ink gives a mask of width 0, which covers no point; null is kept for a
    // missing element.
    if (ink->empty()) return mask;
    mask->_scale = std::min(1.0, kMaxSide / std::max(ink->width, ink->height));
    double s = mask->_scale;
    // Floor and ceil widen the box to whole pixels: at scale 1, ink from 2.5 to 5.2 gives left 2
    // and width 4.
    mask->_left = static_cast<int>(std::floor(ink->x * s));
    mask->_top = static_cast<int>(std::floor(ink->y * s));
    mask->_width = std::max(static_cast<int>(std::ceil((ink->x + ink->width) * s)) - mask->_left, 1);
    mask->_height = std::max(static_cast<int>(std::ceil((ink->y + ink->height) * s)) - mask->_top, 1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask->_width, mask->_height);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -mask->_left, -mask->_top);
    cairo_scale(cr, s, s);
    document.render(cr, id);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::size_t words = wordsPerRow(mask->_width);
    mask->_bits.assign(words * mask->_height, 0);
    for (int y = 0; y < mask->_height; ++y) {
        for (int x = 0; x < mask->_width; ++x) {
            if (data[static_cast<std::size_t>(y) * stride + x] != 0)
                mask->_bits[y * words + x / 64] |= std::uint64_t{1} << (x % 64);
        }
    }
    cairo_surface_destroy(surface);
    return mask;
}

bool HitMask::covers(double x, double y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    // The range is tested on doubles, since casting one that does not fit the integer is
    // undefined.
    double px = std::floor(x * _scale) - _left, py = std::floor(y * _scale) - _top;
    if (px < 0 || py < 0 || px >= _width || py >= _height) return false;
    auto col = static_cast<std::size_t>(px), row = static_cast<std::size_t>(py);
    return (_bits[row * wordsPerRow(_width) + col / 64] >> (col % 64)) & 1;
}

}  // namespace tov
