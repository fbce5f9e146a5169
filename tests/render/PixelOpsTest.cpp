/*
 * Checks the glow filter and the colour transform on exact pixel values. For the glow, a single
 * white dot is blurred in memory and the pixels at and just past the expected reach are read back.
 * The colour transform is called on one colour at a time.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/render/PixelOps.h"

namespace tov {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A transparent square with one opaque white pixel in the middle.
Surface dot(int size) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), &cairo_surface_destroy);
    // Cairo wants pending drawing flushed before its pixels are touched directly, and wants to be
    // told afterwards that they changed.
    cairo_surface_flush(s.get());
    std::uint32_t white = 0xFFFFFFFF;
    int mid = size / 2;
    std::memcpy(
        cairo_image_surface_get_data(s.get()) + mid * cairo_image_surface_get_stride(s.get()) + mid * 4,
        &white, 4);
    cairo_surface_mark_dirty(s.get());
    return s;
}

// Reads the pixel as cairo holds it, with colour premultiplied by alpha. Rows are found by the
// stride, which may be wider than the pixels.
std::uint32_t at(cairo_surface_t* s, int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4, 4);
    return p;
}

TEST(PixelOpsTest, GlowSpreadsAlongEachAxisByItsOwnBlur) {
    struct Case {
        double blurX, blurY;
        int quality;
        int reachX, reachY;  // half the blur per pass, times the passes
    };
    // Blur 6 by 10 in three passes reaches 3 * 3 = 9 and 5 * 3 = 15 pixels. The square leaves 20
    // on either side of the dot, enough for the pixel past the reach as well.
    const Case cases[] = {{8, 0, 1, 4, 0}, {0, 8, 1, 0, 4}, {8, 4, 2, 8, 4}, {6, 10, 3, 9, 15}};
    const int size = 41, mid = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blurX) + " x " + std::to_string(c.blurY) + " q" +
                     std::to_string(c.quality));
        Surface s = dot(size);
        // Strong, so that even the faint tail of three passes shows.
        PixelOps::applyGlow(s.get(), GlowFilter{0xFF0000, 1, c.blurX, c.blurY, 100, c.quality}, 1, 1);
        cairo_surface_t* p = s.get();
        EXPECT_EQ(at(p, mid, mid), 0xFFFFFFFFu);  // the object stays over its glow
        // With a reach of 0 the first check falls on the dot itself and the second on its
        // neighbour, which proves that the axis is not blurred.
        for (int sign : {-1, 1}) {
            EXPECT_GT(at(p, mid + sign * c.reachX, mid) >> 24, 0u);
            EXPECT_EQ(at(p, mid + sign * (c.reachX + 1), mid), 0u);
            EXPECT_GT(at(p, mid, mid + sign * c.reachY) >> 24, 0u);
            EXPECT_EQ(at(p, mid, mid + sign * (c.reachY + 1)), 0u);
        }
    }
    // One pass over nine pixels: a ninth of the glow colour, premultiplied.
    Surface s = dot(size);
    PixelOps::applyGlow(s.get(), GlowFilter{0xFF0000, 1, 8, 0, 1, 1}, 1, 1);
    // 255 / 9 is 28, or 0x1C, in alpha and in premultiplied red alike. A single pass is flat, so
    // the last pixel reached and one beside the dot have the same value.
    EXPECT_EQ(at(s.get(), mid + 4, mid), 0x1C1C0000u);
    EXPECT_EQ(at(s.get(), mid - 1, mid), 0x1C1C0000u);
}

TEST(PixelOpsTest, ColourTransformRoundsHalfUpAndClamps) {
    struct Case {
        double multiplier, offset;
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {1, 0, 0xFF336699, 0xFF336699},   {0.5, 0, 0xFFFF0301, 0xFF800201},  // 127.5 and 1.5 round up
        {1, 300, 0xFF000000, 0xFFFF0000}, {1, -300, 0xFFFFFFFF, 0xFF00FFFF}, {2, 0, 0xFF90FFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        ColorTransform ct;
        ct.redMultiplier = c.multiplier, ct.redOffset = c.offset;
        // The offset is given to red alone, so green and blue show the multiplier by itself. In
        // the second case blue 1 becomes 0.5 and rounds up to 1.
        if (c.multiplier != 1) ct.greenMultiplier = ct.blueMultiplier = c.multiplier;
        EXPECT_EQ(PixelOps::transformColor(ct, c.in), c.out) << std::hex << c.in;
    }
}

}  // namespace
}  // namespace tov
