#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Matrix.h"

namespace tov {

class DisplayObject;

// A rectangle of pixels in Cairo's ARGB32 format (premultiplied alpha, native-endian 32-bit
// words), so the compositor draws it without conversion. Colours at the API are plain
// (unpremultiplied) 0xAARRGGBB. An opaque bitmap keeps alpha at 0xFF whatever is drawn into it.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    bool transparent() const { return _transparent; }
    std::size_t byteSize() const { return static_cast<std::size_t>(stride()) * _height; }

    // Out-of-range reads give 0; out-of-range writes do nothing.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(int x, int y, int width, int height, std::uint32_t argb);
    std::shared_ptr<BitmapData> clone() const;
    // Draws source and its children over these pixels, source's own transform, colour
    // transform and filters left out, with matrix taking source's coordinates to pixels.
    void draw(const DisplayObject& source, const Matrix& matrix = {});

    // Raw access for codecs and the compositor. Call markChanged() after writing through these.
    cairo_surface_t* surface() const { return _surface; }
    unsigned char* data() const;
    int stride() const;
    void markChanged();
    // Bumped by every change, so displays of this bitmap know to redraw.
    std::uint64_t version() const { return _version; }

    static std::uint32_t premultiply(std::uint32_t argb);
    static std::uint32_t unpremultiply(std::uint32_t pixel);

private:
    std::uint32_t storedColor(std::uint32_t argb) const;

    int _width;
    int _height;
    bool _transparent;
    cairo_surface_t* _surface;
    std::uint64_t _version = 0;
};

}  // namespace tov
