/*
 * Checks the static GM helpers for colours, hues, distances, fades and random picks, mostly
 * through tables of inputs and exact results. The colour functions build on one another: blending
 * goes through hue, saturation and value, and the result can end up as a sprite's colour
 * transform. Many results are cut to whole numbers or rounded, so the expected values depend on
 * where that happens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Sprite.h"
#include "privacy/GM.h"

namespace tov {
namespace {

TEST(GMTest, TintTextSetsOnlyTheColourMultipliers) {
    struct Case {
        const char* text;
        double r, g, b;
    };
    // Multipliers are the channels divided by 255 and rounded to two decimals: 0x97 is 151, and
    // 151 / 255 = 0.592 gives 0.59. "#fff" is read as 0x000FFF, not widened to white; text that is
    // no number gives black, and digits above the lowest six are ignored.
    const Case cases[] = {
        {"#FF9715", 1, 0.59, 0.08},   {"0xFF9715", 1, 0.59, 0.08},
        {"0x000000", 0, 0, 0},        {"0xFFFFFF", 1, 1, 1},
        {"#808080", 0.5, 0.5, 0.5},   {"#fff", 0, 0.06, 1},
        {"orange", 0, 0, 0},          {"", 0, 0, 0},
        {"0x1FF9715", 1, 0.59, 0.08},
    };
    for (const auto& c : cases) {
        Sprite s;
        // Alpha and offset start away from their defaults, so a transform rebuilt from scratch
        // would be noticed.
        ColorTransform start;
        start.alphaMultiplier = 0.5;
        start.redOffset = 10;
        s.setColorTransform(start);
        GM::setColorText(s, c.text);
        EXPECT_DOUBLE_EQ(s.colorTransform().redMultiplier, c.r) << c.text;
        EXPECT_DOUBLE_EQ(s.colorTransform().greenMultiplier, c.g) << c.text;
        EXPECT_DOUBLE_EQ(s.colorTransform().blueMultiplier, c.b) << c.text;
        EXPECT_EQ(s.colorTransform().alphaMultiplier, 0.5) << c.text;
        EXPECT_EQ(s.colorTransform().redOffset, 10) << c.text;
    }
}

TEST(GMTest, ConvertsBetweenColourModels) {
    struct Case {
        std::uint32_t rgb;
        double h, s, v;
    };
    const Case cases[] = {
        {0xFF0000, 0, 1, 1},           {0x00FF00, 120, 1, 1},
        {0x0000FF, 240, 1, 1},         {0xFF00FF, 300, 1, 1},
        {0x000000, 0, 0, 0},           {0xFFFFFF, 0, 0, 1},
        {0x808080, 0, 0, 128.0 / 255}, {0xFF8000, 30.117647058823529, 1, 1},
    };
    for (const auto& c : cases) {
        const auto hsv = GM::RGBtoHSV(c.rgb);
        EXPECT_NEAR(hsv[0], c.h, 1e-9) << std::hex << c.rgb;
        EXPECT_NEAR(hsv[1], c.s, 1e-9) << std::hex << c.rgb;
        EXPECT_NEAR(hsv[2], c.v, 1e-9) << std::hex << c.rgb;
    }
    EXPECT_EQ(GM::HSVtoRGB(0, 1, 1), (GM::Rgb{255, 0, 0}));
    EXPECT_EQ(GM::HSVtoRGB(360, 1, 1), (GM::Rgb{255, 0, 0}));
    // 0.5 * 255 = 127.5 is cut to 127, not rounded up.
    EXPECT_EQ(GM::HSVtoRGB(0, 0, 0.5), (GM::Rgb{127, 127, 127}));
    EXPECT_EQ(GM::HSVtoRGB(200, 0.5, 0.8), (GM::Rgb{102, 170, 204}));
    EXPECT_EQ(GM::HEXtoRGB(0xFF9715), (GM::Rgb{255, 151, 21}));
    EXPECT_EQ(GM::RGBToHEX(255, 151, 21), 0xFF9715u);
}

TEST(GMTest, HuesMoveAlongTheShorterArc) {
    // From 350 to 10 the way leads up through 360, hence 354. Small gaps end on the target without
    // overshooting: 359 to 0 gives 0.
    const std::tuple<double, double, int> steps[] = {
        {0, 90, 11}, {350, 10, 354}, {10, 350, 6}, {0, 0.5, 0}, {359, 0, 0}, {5, 4, 4}, {100, 100, 100},
    };
    for (const auto& [from, to, expected] : steps)
        EXPECT_EQ(GM::rotationF(from, to), expected) << from << "->" << to;
    // A plain average of 350 and 10 would give 180, on the opposite side of the circle.
    EXPECT_DOUBLE_EQ(GM::midHueColor(350, 10), 0);
    EXPECT_DOUBLE_EQ(GM::midHueColor(10, 350), 0);
    EXPECT_DOUBLE_EQ(GM::midHueColor(90, 0), 45);
    EXPECT_DOUBLE_EQ(GM::midHueColor(0, 240), 300);
}

TEST(GMTest, BlendsColours) {
    EXPECT_EQ(GM::middleCol(0xFFFFFF, 0xFF0000), 0xFF0000u);
    EXPECT_EQ(GM::middleCol(0xFF0000, 0x000000), 0x7F2A2Au);
    // Hues 0 and 240 meet at 300 on the shorter arc, which is magenta.
    EXPECT_EQ(GM::middleCol(0xFF0000, 0x0000FF), 0xFF00FFu);
    Sprite s;
    EXPECT_EQ(GM::updCol(s, 0xFF0000, 0x0000FF), 0xFF003Bu);
    EXPECT_DOUBLE_EQ(s.colorTransform().blueMultiplier, 0.23);
}

TEST(GMTest, MeasuresDistancesAndDirections) {
    EXPECT_EQ(GM::pdis(0, 0, 3, 4), 5);
    EXPECT_EQ(GM::pdis(0, 0, 1, 1), 1);
    EXPECT_EQ(GM::pdis2(1, 1, -2, 5), 7);
    // Screen y grows downwards, so a negative dy points up and gives 90.
    const std::tuple<double, double, int> directions[] = {
        {10, 0, 0}, {0, -10, 90}, {-10, 0, 180}, {0, 10, 270}, {10, -10, 45}};
    for (const auto& [dx, dy, expected] : directions) EXPECT_EQ(GM::pdir(5, 5, 5 + dx, 5 + dy), expected);
}

TEST(GMTest, FadesStepByStep) {
    Sprite s;
    s.setAlpha(0.5);
    s.setVisible(false);
    // The first step reaches 0.8 and reports false; the second would pass 1, is held there and
    // reports true. fadeOut mirrors this and hides the sprite once alpha is 0.
    EXPECT_FALSE(GM::fadeIn(s, 0.3, 0.1));
    EXPECT_TRUE(s.visible());
    EXPECT_DOUBLE_EQ(s.scaleX(), 1.1);
    EXPECT_TRUE(GM::fadeIn(s, 0.3));
    EXPECT_EQ(s.alpha(), 1);
    EXPECT_FALSE(GM::fadeOut(s, 0.6));
    EXPECT_TRUE(s.visible());
    EXPECT_TRUE(GM::fadeOut(s, 0.6));
    EXPECT_EQ(s.alpha(), 0);
    EXPECT_FALSE(s.visible());
    EXPECT_FALSE(GM::hitM(nullptr));
}

TEST(GMTest, RandomHelpersStayInTheirRanges) {
    GM::seed(7);
    std::vector<int> list = {1, 2, 3, 4, 5};
    GM::shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
    for (int i = 0; i < 200; ++i) {
        const int c = GM::choose({3, 5, 7});
        EXPECT_TRUE(c == 3 || c == 5 || c == 7);
        Sprite s;
        GM::setRandomColor(s);
        EXPECT_GE(s.colorTransform().redMultiplier, 0.27);
        EXPECT_LE(s.colorTransform().redMultiplier, 1.08);
    }
}

}  // namespace
}  // namespace tov
