/*
 * Owns a Cairo image surface and converts between plain API colours and its premultiplied words.
 * Direct pixel access follows one order: flush the surface, touch the memory, then call
 * markChanged() if anything was written. The fills all end in fillRect(), which clips to the
 * bitmap.
 */
#include "platform/render/BitmapData.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/DisplayRenderer.h"
#include "platform/render/ImageLimits.h"

namespace tov {
namespace {
constexpr int kMaxSide = static_cast<int>(ImageLimits::kMaxSide);

// A bad side becomes 0, which gives an empty bitmap that the fills and draw() leave alone.
int checkedSide(int side) {
    if (side >= 0 && side <= kMaxSide) return side;
    Log::write("[Render] bitmap side " + std::to_string(side) + " out of range, using 0");
    return 0;
}

std::uint32_t channel(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}
}  // namespace

// The surface is made from the checked members, so _width and _height must stay declared before
// _surface.
BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : _width(checkedSide(width)),
      _height(checkedSide(height)),
      _transparent(transparent),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height)) {
    fillRect(0, 0, _width, _height, fillColor);
}

BitmapData::~BitmapData() {
    cairo_surface_destroy(_surface);
}

unsigned char* BitmapData::data() const {
    return cairo_image_surface_get_data(_surface);
}

int BitmapData::stride() const {
    return cairo_image_surface_get_stride(_surface);
}

void BitmapData::markChanged() {
    // Tells Cairo that its memory was written directly, so it does not go on using older cached
    // contents.
    cairo_surface_mark_dirty(_surface);
    ++_version;
}

std::uint32_t BitmapData::premultiply(std::uint32_t argb) {
    std::uint32_t a = channel(argb, 24);
    // Adding 127 rounds to nearest: 0x80FF0000 gives (255 * 128 + 127) / 255 = 128, stored as
    // 0x80800000.
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul(channel(argb, 16)) << 16 | mul(channel(argb, 8)) << 8 | mul(channel(argb, 0));
}

std::uint32_t BitmapData::unpremultiply(std::uint32_t pixel) {
    std::uint32_t a = channel(pixel, 24);
    if (a == 0) return 0;
    // The cap holds a channel larger than its alpha within 8 bits. Stored 0x80800000 gives (128 *
    // 255 + 64) / 128 = 255, so red comes back whole; low alphas lose precision for good.
    auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | div(channel(pixel, 16)) << 16 | div(channel(pixel, 8)) << 8 | div(channel(pixel, 0));
}

std::uint32_t BitmapData::storedColor(std::uint32_t argb) const {
    // An opaque bitmap ignores the alpha passed in: 0x00FF0000 is stored as 0xFFFF0000.
    return premultiply(_transparent ? argb : (argb | 0xFF000000u));
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    cairo_surface_flush(_surface);
    std::uint32_t pixel;
    std::memcpy(&pixel, data() + static_cast<std::size_t>(y) * stride() + x * 4, 4);
    return unpremultiply(pixel);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    fillRect(x, y, 1, 1, argb);
}

void BitmapData::fillRect(int x, int y, int width, int height, std::uint32_t argb) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + std::max(width, 0), _width), y1 = std::min(y + std::max(height, 0), _height);
    if (x0 >= x1 || y0 >= y1) return;
    cairo_surface_flush(_surface);
    std::uint32_t pixel = storedColor(argb);
    for (int row = y0; row < y1; ++row) {
        // Rows are stepped by the stride, which Cairo chooses and which may exceed width * 4.
        auto* line = reinterpret_cast<std::uint32_t*>(data() + static_cast<std::size_t>(row) * stride());
        std::fill(line + x0, line + x1, pixel);
    }
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // Same size and format mean the same stride, so one copy of byteSize() bytes covers every row.
    auto copy = std::make_shared<BitmapData>(_width, _height, _transparent, 0);
    cairo_surface_flush(_surface);
    std::memcpy(copy->data(), data(), byteSize());
    copy->markChanged();
    return copy;
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix) {
    if (_width == 0 || _height == 0) return;
    cairo_t* cr = cairo_create(_surface);
    DisplayRenderer::drawAsSource(cr, source, matrix, {});
    cairo_destroy(cr);
    markChanged();
}

}  // namespace tov
