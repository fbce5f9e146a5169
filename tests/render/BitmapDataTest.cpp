#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Shape.h"
#include "platform/core/Sprite.h"
#include "platform/render/Bitmap.h"
#include "platform/render/BitmapData.h"

namespace tov {
namespace {

TEST(BitmapDataTest, PixelsRoundTripThroughPremultipliedStorage) {
    struct Case {
        bool transparent;
        std::uint32_t written, read;
    };
    const Case cases[] = {
        {true, 0xFF336699, 0xFF336699},  // opaque colour is exact
        {true, 0x00FFFFFF, 0x00000000},  // fully clear loses its colour
        {true, 0x80FF0000, 0x80FF0000},  // half alpha keeps a saturated channel
        {true, 0x40204060, 0x40204060}, {false, 0x00336699, 0xFF336699},  // opaque bitmaps ignore alpha
    };
    for (const Case& c : cases) {
        BitmapData bitmap(4, 4, c.transparent, 0);
        bitmap.setPixel32(1, 2, c.written);
        std::uint32_t got = bitmap.getPixel32(1, 2);
        // Premultiplication rounds: allow one step per channel.
        for (int shift : {24, 16, 8, 0}) {
            int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((c.read >> shift) & 0xFF);
            EXPECT_NEAR(a, b, 1) << std::hex << c.written << " channel " << std::dec << shift;
        }
    }
}

TEST(BitmapDataTest, FillColourSizeAndEdges) {
    BitmapData bitmap(5, 3, false, 0x123456);
    EXPECT_EQ(bitmap.width(), 5);
    EXPECT_EQ(bitmap.height(), 3);
    EXPECT_FALSE(bitmap.transparent());
    EXPECT_EQ(bitmap.getPixel32(4, 2), 0xFF123456u);
    EXPECT_EQ(bitmap.getPixel32(5, 0), 0u);  // outside reads 0
    EXPECT_EQ(bitmap.getPixel32(-1, 0), 0u);
    bitmap.fillRect(3, 1, 10, 10, 0xFF00FF00);  // clipped to the bitmap
    EXPECT_EQ(bitmap.getPixel32(4, 2), 0xFF00FF00u);
    EXPECT_EQ(bitmap.getPixel32(2, 2), 0xFF123456u);
    bitmap.setPixel32(99, 99, 0xFFFFFFFF);  // ignored
}

TEST(BitmapDataTest, BadSizeGivesAnEmptyBitmapAndALogLine) {
    LogCapture log;
    BitmapData bitmap(-3, 100000);
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_EQ(bitmap.height(), 0);
    EXPECT_TRUE(log.contains("out of range"));
}

TEST(BitmapDataTest, CloneIsIndependentAndChangesBumpTheVersion) {
    BitmapData bitmap(2, 2, true, 0xFFFF0000);
    auto copy = bitmap.clone();
    std::uint64_t before = bitmap.version();
    bitmap.setPixel32(0, 0, 0xFF0000FF);
    EXPECT_GT(bitmap.version(), before);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFFFF0000u);
}

// Drawing an object ignores the object's own placement; the matrix alone places it.
TEST(BitmapDataTest, DrawUsesTheMatrixNotTheSourceTransform) {
    auto root = std::make_shared<Sprite>();
    root->setPosition(500, 500);
    root->setAlpha(0.2);
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0x0000FF);
    square->graphics().drawRect(0, 0, 10, 10);
    square->setPosition(20, 10);
    root->addChild(square);

    BitmapData picture(700, 550, false, 0xFFFFFFFF);
    picture.draw(*root, Matrix::translation(5, 0));
    EXPECT_EQ(picture.getPixel32(30, 15), 0xFF0000FFu);  // 20 + 5 + inside
    EXPECT_EQ(picture.getPixel32(22, 15), 0xFFFFFFFFu);  // left of it: white
    EXPECT_EQ(picture.getPixel32(699, 549), 0xFFFFFFFFu);
    EXPECT_EQ(picture.getPixel32(34, 19) >> 24, 0xFFu);  // stays opaque
}

// Enlarged eight times, a black and a white pixel stay two hard blocks without smoothing and
// blend into a ramp with it; either way the outer edges stay hard.
TEST(BitmapDataTest, SmoothingFiltersAnEnlargedBitmap) {
    auto pixels = std::make_shared<BitmapData>(2, 1, false, 0xFF000000);
    pixels->setPixel32(1, 0, 0xFFFFFFFF);
    for (bool smoothing : {false, true}) {
        SCOPED_TRACE(smoothing ? "smoothed" : "sharp");
        auto root = std::make_shared<Sprite>();
        auto bitmap = std::make_shared<Bitmap>(pixels, smoothing);
        bitmap->setScaleX(8);
        bitmap->setScaleY(8);
        bitmap->setPosition(4, 4);
        root->addChild(bitmap);
        BitmapData picture(24, 16, false, 0xFFFF0000);
        picture.draw(*root);
        auto grey = [&](int x) { return static_cast<int>(picture.getPixel32(x, 8) & 0xFF); };
        EXPECT_EQ(grey(4), 0);                             // the black pixel's far side
        EXPECT_EQ(grey(19), 255);                          // the white pixel's far side
        EXPECT_EQ(picture.getPixel32(3, 8), 0xFFFF0000u);  // nothing bleeds outside
        EXPECT_EQ(picture.getPixel32(20, 8), 0xFFFF0000u);
        if (smoothing) {
            EXPECT_GT(grey(11), 40);
            EXPECT_LT(grey(12), 215);
        } else {
            EXPECT_EQ(grey(11), 0);
            EXPECT_EQ(grey(12), 255);
        }
    }
}

// A line style set before a fill strokes the filled shapes too, as it does in Flash.
TEST(BitmapDataTest, ALineStyleSetBeforeAFillOutlinesTheFilledShape) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().lineStyle(6, 0xFF0000);
    shape->graphics().beginFill(0x0000FF);
    shape->graphics().drawRect(10, 10, 40, 40);
    shape->graphics().endFill();
    shape->graphics().drawRect(60, 10, 20, 20);  // after the fill: still stroked, not filled

    BitmapData picture(100, 60, false, 0xFFFFFFFF);
    picture.draw(*shape);
    EXPECT_EQ(picture.getPixel32(30, 30), 0xFF0000FFu);  // fill
    EXPECT_EQ(picture.getPixel32(10, 30), 0xFFFF0000u);  // its outline
    EXPECT_EQ(picture.getPixel32(60, 20), 0xFFFF0000u);  // the second rectangle's outline
    EXPECT_EQ(picture.getPixel32(70, 20), 0xFFFFFFFFu);  // and no fill inside it
}

}  // namespace
}  // namespace tov
