#pragma once
#include <cairo.h>

#include <cstdint>

#include "platform/core/ColorTransform.h"
#include "platform/core/GlowFilter.h"
#include "platform/core/Matrix.h"

namespace tov {

// Pixel work on Cairo ARGB32 image surfaces (premultiplied) that Cairo itself does not do:
// Flash's colour transforms and the glow filter.
class PixelOps {
public:
    static cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
    static Matrix fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }
    // Multipliers 1 and offsets 0 except the alpha multiplier: drawable with paint_with_alpha.
    static bool isAlphaOnly(const ColorTransform& ct);
    // out = in * multiplier + offset per channel, on straight colour, clamped; 0xAARRGGBB.
    static std::uint32_t transformColor(const ColorTransform& ct, std::uint32_t argb);
    // The same on every pixel of an image surface, in place.
    static void transformSurface(cairo_surface_t* surface, const ColorTransform& ct);
    // Replaces the surface's pixels by the object with its glow. Blur radii are in pixels of
    // this surface (half of blurX and blurY as Flash counts them, times the output scale).
    static void applyGlow(cairo_surface_t* surface, const GlowFilter& glow, double scaleX, double scaleY);
    // How far a glow reaches beyond the object, in pixels.
    static int glowReach(double blur, int quality, double scale);
};

}  // namespace tov
