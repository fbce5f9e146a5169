#include "platform/render/PixelOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/BitmapData.h"

namespace tov {
namespace {

// Rounds half away from zero into 0..255 (NaN gives 0). The same as lround and a clamp, without
// the library call that dominated the glow's cost.
std::uint32_t clampChannel(double v) {
    if (!(v > 0)) return 0;
    return v >= 255 ? 255u : static_cast<std::uint32_t>(v + 0.5);
}

int passes(int quality) {
    return std::clamp(quality, 1, 3);
}

// One box blur pass of the given radius along each column of a plane. The running sums of all
// columns move down together: memory is read row by row and the sums do not wait on each other.
void boxColumns(std::vector<float>& plane, int width, int height, int radius) {
    if (radius <= 0) return;
    const std::vector<float> source = plane;
    std::vector<float> sums(static_cast<std::size_t>(width), 0.0f);
    auto row = [&](const std::vector<float>& p, int y) { return &p[static_cast<std::size_t>(y) * width]; };
    float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y <= radius && y < height; ++y) {
        const float* in = row(source, y);
        for (int x = 0; x < width; ++x) sums[x] += in[x];
    }
    for (int y = 0; y < height; ++y) {
        float* out = &plane[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) out[x] = sums[x] * scale;
        if (int leaving = y - radius; leaving >= 0) {
            const float* in = row(source, leaving);
            for (int x = 0; x < width; ++x) sums[x] -= in[x];
        }
        if (int entering = y + radius + 1; entering < height) {
            const float* in = row(source, entering);
            for (int x = 0; x < width; ++x) sums[x] += in[x];
        }
    }
}

std::vector<float> transposed(const std::vector<float>& plane, int width, int height) {
    std::vector<float> out(plane.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out[static_cast<std::size_t>(x) * height + y] = plane[static_cast<std::size_t>(y) * width + x];
        }
    }
    return out;
}

// The same along each row, as columns of the transposed plane.
void boxRows(std::vector<float>& plane, int width, int height, int radius) {
    if (radius <= 0) return;
    std::vector<float> turned = transposed(plane, width, height);
    boxColumns(turned, height, width, radius);
    plane = transposed(turned, height, width);
}

}  // namespace

bool PixelOps::isAlphaOnly(const ColorTransform& ct) {
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0 &&
           ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

std::uint32_t PixelOps::transformColor(const ColorTransform& ct, std::uint32_t argb) {
    auto ch = [&](int shift) { return static_cast<double>((argb >> shift) & 0xFF); };
    return clampChannel(ch(24) * ct.alphaMultiplier + ct.alphaOffset) << 24 |
           clampChannel(ch(16) * ct.redMultiplier + ct.redOffset) << 16 |
           clampChannel(ch(8) * ct.greenMultiplier + ct.greenOffset) << 8 |
           clampChannel(ch(0) * ct.blueMultiplier + ct.blueOffset);
}

void PixelOps::transformSurface(cairo_surface_t* surface, const ColorTransform& ct) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Offsets also colour transparent pixels, as in Flash; without them clear stays clear.
    bool offsets = ct.alphaOffset > 0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0 && !offsets) continue;
            row[x] = BitmapData::premultiply(transformColor(ct, BitmapData::unpremultiply(row[x])));
        }
    }
    cairo_surface_mark_dirty(surface);
}

int PixelOps::glowReach(double blur, int quality, double scale) {
    double radius = std::max(blur, 0.0) * std::abs(scale) / 2;
    return static_cast<int>(std::ceil(radius * passes(quality))) + 1;
}

void PixelOps::applyGlow(cairo_surface_t* surface, const GlowFilter& glow, double scaleX, double scaleY) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto pixel = [&](int x, int y) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
    };
    // The glow grows out of the object's alpha (or, inside, out of its absence).
    std::vector<float> plane(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float a = static_cast<float>(pixel(x, y) >> 24) / 255.0f;
            plane[static_cast<std::size_t>(y) * w + x] = glow.inner ? 1 - a : a;
        }
    }
    int rx = static_cast<int>(std::lround(std::max(glow.blurX, 0.0) * std::abs(scaleX) / 2));
    int ry = static_cast<int>(std::lround(std::max(glow.blurY, 0.0) * std::abs(scaleY) / 2));
    for (int p = 0; p < passes(glow.quality); ++p) {
        boxRows(plane, w, h, rx);
        boxColumns(plane, w, h, ry);
    }
    double colorR = (glow.color >> 16) & 0xFF, colorG = (glow.color >> 8) & 0xFF, colorB = glow.color & 0xFF;
    double glowAlpha = std::clamp(glow.alpha, 0.0, 1.0), strength = std::max(glow.strength, 0.0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t& px = pixel(x, y);
            double layer = std::min(1.0, plane[static_cast<std::size_t>(y) * w + x] * strength) * glowAlpha;
            // An outer glow leaves a pixel as it is where there is no glow or the object is opaque.
            if (!glow.inner && !glow.knockout && (layer == 0 || (px >> 24) == 0xFF)) continue;
            double objectA = static_cast<double>(px >> 24) / 255.0;
            double g = glow.inner ? layer * objectA : layer;  // an inner glow stays inside the object
            double gr = colorR * g, gg = colorG * g, gb = colorB * g, ga = 255 * g;
            double keep = glow.knockout ? 0.0 : 1.0;
            double r = ((px >> 16) & 0xFF) * keep, gch = ((px >> 8) & 0xFF) * keep, b = (px & 0xFF) * keep;
            double a = (px >> 24) * keep;
            double outR, outG, outB, outA;
            if (glow.inner) {
                // Inner glow over the object (atop): the object's alpha stays.
                outR = gr + r * (1 - layer), outG = gg + gch * (1 - layer), outB = gb + b * (1 - layer);
                outA = glow.knockout ? ga : a;
            } else if (glow.knockout) {
                // Only the glow, cut out where the object was.
                double cut = 1 - objectA;
                outR = gr * cut, outG = gg * cut, outB = gb * cut, outA = ga * cut;
            } else {
                // The object over its glow.
                double under = 1 - objectA;
                outR = r + gr * under, outG = gch + gg * under, outB = b + gb * under, outA = a + ga * under;
            }
            px = clampChannel(outA) << 24 | clampChannel(outR) << 16 | clampChannel(outG) << 8 |
                 clampChannel(outB);
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace tov
