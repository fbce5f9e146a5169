#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/render/ArtCache.h"
#include "platform/render/CairoCanvas.h"
#include "platform/render/Compositor.h"
#include "platform/render/PaintAhead.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SvgArt.h"
#include "platform/render/SvgDocument.h"
#include "platform/render/SvgPieces.h"
#include "platform/render/SvgStructure.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

// Pieces drawn around their own origin and placed by wrapper groups, as the art is made.
constexpr const char* kArt = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300">
  <g transform="translate(100,100)"><g id="ball"><circle r="20" fill="#FF7A59" stroke="#E05A3A" stroke-width="4"/></g></g>
  <g transform="translate(300,50) rotate(30)"><g id="bar"><rect x="-10" y="-5" width="40" height="10" fill="#4CC3A6"/></g></g>
  <g transform="matrix(2 0 0 2 10 10)"><g transform="translate(5 5)"><g id="tiny"><rect x="1" y="2" width="3" height="4"/></g></g></g>
  <g id="empty"/>
</svg>)SVG";

// The same ball in a document whose viewBox does not start at 0.
constexpr const char* kShiftedView =
    R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="50 40 200 100" width="400" height="200">
  <g transform="translate(120,80)"><g id="ball"><circle r="20" fill="#FF7A59" stroke="#E05A3A" stroke-width="4"/></g></g>
</svg>)SVG";

std::shared_ptr<SvgDocument> load(const char* svg, const char* name) {
    return SvgDocument::fromData({reinterpret_cast<const std::uint8_t*>(svg), std::strlen(svg)}, name);
}

std::uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
    return p;
}

// The largest difference of a channel between two rasters of the same place and size; -1 when
// their place or size differ.
int rasterDifference(const ArtCache::Raster& a, const ArtCache::Raster& b) {
    cairo_surface_t *sa = a.surface.get(), *sb = b.surface.get();
    const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
    if (a.left != b.left || a.top != b.top || w != cairo_image_surface_get_width(sb) ||
        h != cairo_image_surface_get_height(sb))
        return -1;
    int worst = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t pa = pixelAt(sa, x, y), pb = pixelAt(sb, x, y);
            for (int shift : {24, 16, 8, 0})
                worst = std::max(worst, std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF)));
        }
    }
    return worst;
}

TEST(SvgDocumentTest, BoundsAreInTheElementsOwnSpace) {
    struct Case {
        const char* svg;
        const char* id;
        Rect bounds;
    };
    const Case cases[] = {
        {kArt, "ball", {-22, -22, 44, 44}},  // stroke included
        {kArt, "bar", {-10, -5, 40, 10}},    // rotated wrapper
        {kArt, "tiny", {1, 2, 3, 4}},        // scaled, nested wrappers
        {kShiftedView, "ball", {-22, -22, 44, 44}},
        {kShiftedView, "", {98, 58, 44, 44}},  // the whole document, in user space
    };
    for (const Case& c : cases) {
        auto doc = load(c.svg, "art.svg");
        ASSERT_NE(doc, nullptr);
        auto b = doc->inkBounds(c.id);
        ASSERT_TRUE(b) << c.id;
        EXPECT_NEAR(b->x, c.bounds.x, 0.05) << c.id;
        EXPECT_NEAR(b->y, c.bounds.y, 0.05) << c.id;
        EXPECT_NEAR(b->width, c.bounds.width, 0.05) << c.id;
        EXPECT_NEAR(b->height, c.bounds.height, 0.05) << c.id;
    }
    auto doc = load(kArt, "art.svg");
    EXPECT_TRUE(doc->inkBounds("empty")->empty());
}

// Shapes with an opacity of their own, beside others and alone, under placing wrappers.
constexpr const char* kSeeThrough = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300">
  <g transform="translate(100,100)"><g id="card"><rect width="40" height="40" fill="#FF0000"/>
    <rect width="20" height="20" fill="#0000FF" opacity="0.5"/></g></g>
  <g transform="translate(300,200) scale(2)"><g id="shade"><rect x="-10" y="-10" width="20" height="20" opacity="0.5"/></g></g>
</svg>)SVG";

TEST(SvgDocumentTest, ShapesWithTheirOwnOpacityAreDrawnInPlace) {
    auto doc = load(kSeeThrough, "see-through.svg");
    ASSERT_NE(doc, nullptr);
    ArtCache cache;
    const auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    auto card = cache.get(*doc, "card", 1, 1);
    ASSERT_TRUE(card && card->surface);
    EXPECT_EQ(card->left, 0);
    const std::uint32_t mixed = pixelAt(card->surface.get(), 10, 10);
    EXPECT_EQ(channel(mixed, 24), 255);
    EXPECT_NEAR(channel(mixed, 16), 128, 2);
    EXPECT_NEAR(channel(mixed, 0), 128, 2);
    EXPECT_EQ(pixelAt(card->surface.get(), 30, 10), 0xFFFF0000u);
    auto shade = cache.get(*doc, "shade", 1, 1);
    ASSERT_TRUE(shade && shade->surface);
    EXPECT_EQ(shade->left, -10);
    EXPECT_NEAR(channel(pixelAt(shade->surface.get(), 10, 10), 24), 128, 2);
}

// The same see-through disc three ways: a group with an opacity, a shape with one, and paint
// with one, around the element's origin and away from it, under placing wrappers. Drawn at any
// scale, whole or a band at a time, all three have the pixels of the paint drawn see-through.
constexpr const char* kSeeThroughThreeWays =
    R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 900 300">
  <g transform="translate(100,100)"><g id="group"><g opacity="0.5"><circle r="20" fill="#FF0000"/>
    <circle cx="60" cy="-40" r="10" fill="#0000FF"/></g></g></g>
  <g transform="translate(400,100) scale(2)"><g id="shape"><circle r="20" fill="#FF0000" opacity="0.5"/>
    <circle cx="60" cy="-40" r="10" fill="#0000FF" opacity="0.5"/></g></g>
  <g transform="translate(700,100)"><g id="paint"><circle r="20" fill="#FF0000" fill-opacity="0.5"/>
    <circle cx="60" cy="-40" r="10" fill="#0000FF" fill-opacity="0.5"/></g></g>
</svg>)SVG";

TEST(SvgDocumentTest, OpacityIsDrawnInPlaceAndSharpAtAnyScale) {
    auto doc = load(kSeeThroughThreeWays, "three-ways.svg");
    ASSERT_NE(doc, nullptr);
    for (double scale : {1.0, 1.37, 2.5}) {
        for (std::size_t band : {std::size_t{0}, std::size_t{700}}) {
            ArtCache cache;
            cache.setRefinement(band ? 1 : ArtCache::kRefineFrom, band ? band : ArtCache::kRefinePixels);
            const auto make = [&](const char* id) {
                if (!cache.later(*doc, id, scale, scale)) {
                    while (cache.refine()) {
                    }
                }
                return cache.get(*doc, id, scale, scale);
            };
            auto paint = make("paint");
            ASSERT_TRUE(paint && paint->surface);
            for (const char* id : {"group", "shape"}) {
                auto other = make(id);
                ASSERT_TRUE(other && other->surface) << id;
                const int worst = rasterDifference(*other, *paint);
                EXPECT_GE(worst, 0) << id << " at " << scale << ": placed elsewhere";
                EXPECT_LE(worst, 2) << id << " at " << scale << (band ? " in bands" : "");
            }
        }
    }
}

TEST(SvgDocumentTest, BadFilesAndMissingElementsAreLoggedByName) {
    LogCapture log;
    EXPECT_EQ(load("<svg><g></svg", "broken.svg"), nullptr);
    EXPECT_TRUE(log.contains("broken.svg"));
    EXPECT_EQ(load("", "empty.svg"), nullptr);
    EXPECT_TRUE(log.contains("empty.svg"));
    EXPECT_EQ(SvgDocument::fromFile("/nonexistent/dir/none.svg"), nullptr);
    EXPECT_TRUE(log.contains("/nonexistent/dir/none.svg"));
    const std::string folder = std::string(TOV_SOURCE_DIR) + "/assets/art";
    EXPECT_EQ(SvgDocument::fromFile(folder), nullptr) << "a folder is not an SVG file";
    EXPECT_TRUE(log.contains("SVG file cannot be read (" + folder + ")"));

    auto doc = load(kArt, "kit.svg");
    EXPECT_FALSE(doc->hasElement("nope"));
    EXPECT_FALSE(doc->inkBounds("nope"));
    EXPECT_TRUE(log.contains("SVG element missing (kit.svg#nope)"));
    SvgArt missing(doc, "nope");
    EXPECT_TRUE(missing.contentBounds().isEmpty());
    EXPECT_FALSE(missing.hitTestContent(0, 0));
}

// The XML is read at once for ids; librsvg parses the file when an element is first measured
// or drawn, and a file it refuses then is logged by name and draws nothing.
TEST(SvgDocumentTest, LibrsvgParsesOnFirstMeasureOrDraw) {
    LogCapture log;
    auto doc = load(kArt, "later.svg");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->hasElement("ball"));
    EXPECT_FALSE(doc->hasElement("nope"));
    EXPECT_FALSE(doc->parsed());
    EXPECT_TRUE(doc->inkBounds("ball"));
    EXPECT_TRUE(doc->parsed());

    auto refused = load(R"(<html><g id="a"/></html>)", "not-svg.svg");
    ASSERT_NE(refused, nullptr) << "well-formed XML is read for its ids";
    EXPECT_TRUE(refused->hasElement("a"));
    EXPECT_FALSE(refused->inkBounds("a"));
    EXPECT_TRUE(log.contains("SVG does not parse (not-svg.svg)"));
    auto surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    auto cr = cairo_create(surface);
    EXPECT_FALSE(refused->render(cr, "a"));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    EXPECT_EQ(ArtCache().get(*refused, "a", 1, 1), nullptr);
}

// What librsvg parsed is let go and parsed again when next drawn: the same pixels at the same
// place, pieces and the whole file alike. The bounds measured stay, so measuring parses nothing.
TEST(SvgDocumentTest, ReleasedArtIsParsedAgainWhenNextDrawn) {
    for (const char* id : {"ball", "bar", ""}) {
        auto doc = load(kArt, "again.svg");
        ArtCache cache;
        auto before = cache.get(*doc, id, 2, 2);
        ASSERT_TRUE(before && before->surface) << id;
        const SvgDocument::Bounds measured = *doc->inkBounds(id);
        ASSERT_TRUE(doc->parsed()) << id;
        doc->release();
        cache.release(*doc);
        EXPECT_FALSE(doc->parsed()) << id;
        EXPECT_EQ(cache.size(), 0u) << id;
        const SvgDocument::Bounds kept = *doc->inkBounds(id);
        EXPECT_EQ(kept.x, measured.x) << id;
        EXPECT_EQ(kept.width, measured.width) << id;
        EXPECT_FALSE(doc->parsed()) << id << ": measuring again parses nothing";
        auto after = cache.get(*doc, id, 2, 2);
        ASSERT_TRUE(after && after->surface) << id;
        EXPECT_NE(after, before) << id << ": made again";
        EXPECT_TRUE(doc->parsed()) << id;
        EXPECT_EQ(rasterDifference(*before, *after), 0) << id;
    }
}

// A file librsvg refuses is logged once and draws nothing, however often it is let go and asked
// for again.
TEST(SvgDocumentTest, ARefusedFileIsLoggedOnceAcrossReleases) {
    LogCapture log;
    auto refused = load(R"(<html><g id="a"/></html>)", "refused.svg");
    ASSERT_NE(refused, nullptr);
    ArtCache cache;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(cache.get(*refused, "a", 1, 1), nullptr) << round;
        EXPECT_EQ(cache.hitMask(*refused, "a"), nullptr) << round;
        refused->release();
        cache.release(*refused);
    }
    const auto& lines = log.lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("SVG does not parse (refused.svg)") != l.npos; }),
              1);
}

TEST(SvgStructureTest, TransformLists) {
    struct Case {
        const char* text;
        Point in, out;
    };
    const Case cases[] = {
        {"translate(10)", {1, 1}, {11, 1}},
        {"translate(10 20) scale(2)", {1, 1}, {12, 22}},  // the rightmost applies first
        {"scale(2,3)", {1, 1}, {2, 3}},
        {"rotate(90)", {1, 0}, {0, 1}},
        {"rotate(90 10 10)", {10, 0}, {20, 10}},
        {"matrix(1,2,3,4,5,6)", {1, 1}, {9, 12}},
        {"skewX(45)", {0, 1}, {1, 1}},
        {"  translate( -5 , 5 )  ", {0, 0}, {-5, 5}},
    };
    for (const Case& c : cases) {
        auto m = SvgStructure::parseTransform(c.text);
        ASSERT_TRUE(m) << c.text;
        double x = c.in.x, y = c.in.y;
        cairo_matrix_transform_point(&*m, &x, &y);
        EXPECT_NEAR(x, c.out.x, 1e-9) << c.text;
        EXPECT_NEAR(y, c.out.y, 1e-9) << c.text;
    }
    for (const char* bad : {"translate(10", "wobble(1)", "scale()", "rotate(1 2)", "matrix(1 2 3)", "(1)"}) {
        EXPECT_FALSE(SvgStructure::parseTransform(bad)) << bad;
    }
}

TEST(ArtCacheTest, ScalesRoundUpToThirtySecondsWithinLimits) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {
        {1, 1},        {1.5, 1.5},     {1.40625, 1.40625},         {1.01, 33.0 / 32},       {0.001, 1.0 / 32},
        {0, 1.0 / 32}, {-2, 1.0 / 32}, {100, ArtCache::kMaxScale}, {std::nan(""), 1.0 / 32}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ArtCache::roundScale(c.in), c.out) << c.in;
}

// The budget for an output holds whole-output rasters beside each other, grows with the output
// and never goes under its floor; art covering the output at one and a half times its width
// and height (a zoomed room) is rasterised at the scale asked for, not smaller.
TEST(ArtCacheTest, BudgetForAnOutputHoldsItsLargeArtAtFullScale) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{640, 480}, Case{1280, 768}, Case{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::size_t output = static_cast<std::size_t>(c.width) * c.height * 4;
        const std::size_t budget = ArtCache::budgetForOutput(c.width, c.height);
        EXPECT_GE(budget, ArtCache::kMinOutputBudget);
        EXPECT_GE(budget, ArtCache::kOutputsBudgeted * output);

        const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(c.width) +
                                "' height='" + std::to_string(c.height) + "'><rect id='room' width='" +
                                std::to_string(c.width) + "' height='" + std::to_string(c.height) +
                                "' fill='#3a7'/></svg>";
        auto doc = load(svg.c_str(), "room.svg");
        ArtCache cache(budget);
        auto raster = cache.get(*doc, "room", 1.5, 1.5);
        ASSERT_TRUE(raster && raster->surface);
        EXPECT_DOUBLE_EQ(raster->scaleX, 1.5);
        EXPECT_EQ(cairo_image_surface_get_width(raster->surface.get()), c.width * 3 / 2);
        EXPECT_EQ(cairo_image_surface_get_height(raster->surface.get()), c.height * 3 / 2);
        EXPECT_EQ(cache.size(), 1u);  // kept, within the budget
    }
    EXPECT_GT(ArtCache::budgetForOutput(3840, 2160), ArtCache::budgetForOutput(1920, 1080));
    EXPECT_EQ(ArtCache::budgetForOutput(0, 0), ArtCache::kMinOutputBudget);
    EXPECT_EQ(ArtCache::budgetForOutput(-5, 100), ArtCache::kMinOutputBudget);
}

TEST(ArtCacheTest, RastersOncePerElementAndScale) {
    auto doc = load(kArt, "art.svg");
    ArtCache cache;
    auto a = cache.get(*doc, "ball", 2, 2);
    ASSERT_TRUE(a && a->surface);
    EXPECT_EQ(a->left, -44);
    EXPECT_EQ(a->top, -44);
    EXPECT_EQ(cairo_image_surface_get_width(a->surface.get()), 88);
    // The centre (the element's origin) has the fill colour, the edge the stroke's.
    EXPECT_EQ(pixelAt(a->surface.get(), 44, 44), 0xFFFF7A59u);
    EXPECT_EQ(pixelAt(a->surface.get(), 2, 44), 0xFFE05A3Au);

    EXPECT_EQ(cache.get(*doc, "ball", 2, 2), a);
    EXPECT_EQ(cache.get(*doc, "ball", 1.98, 1.99), a);  // rounds to the same scale
    EXPECT_NE(cache.get(*doc, "ball", 1, 1), a);
    EXPECT_EQ(cache.misses(), 2u);
    EXPECT_EQ(cache.hits(), 2u);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(ArtCacheTest, BudgetEvictsTheLeastRecentlyUsed) {
    auto doc = load(kArt, "art.svg");
    ArtCache cache;
    std::size_t sizeA = cache.get(*doc, "ball", 1, 1)->bytes,
                sizeC = cache.get(*doc, "ball", 34.0 / 32, 1)->bytes;
    cache.clear();
    cache.setBudget(sizeA + sizeC);  // room for a and c, not for b as well
    auto a = cache.get(*doc, "ball", 1, 1);
    auto b = cache.get(*doc, "ball", 33.0 / 32, 1);
    cache.get(*doc, "ball", 1, 1);          // a is now the most recent
    cache.get(*doc, "ball", 34.0 / 32, 1);  // evicts b
    EXPECT_EQ(cache.evictions(), 1u);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_LE(cache.bytes(), cache.budget());
    EXPECT_EQ(cache.get(*doc, "ball", 1, 1), a);                // still cached
    EXPECT_NE(cache.get(*doc, "ball", 33.0 / 32, 1), b);        // made again
    EXPECT_EQ(pixelAt(b->surface.get(), 22, 22), 0xFFFF7A59u);  // an evicted raster in use stays valid

    cache.setBudget(1);  // smaller than any raster: none stays
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

// Rasters made while a one-off draw is under way serve that draw only: the cache keeps what it
// held but for the least recently used, let go first to make room, and the rasters it has are
// still drawn from it.
TEST(ArtCacheTest, OneOffRastersAreNotKeptAndMakeRoomFirst) {
    auto doc = load(kArt, "art.svg");
    ArtCache cache;
    const std::size_t size = cache.get(*doc, "ball", 1, 1)->bytes;
    cache.clear();
    cache.setBudget(2 * size + size / 2);  // two rasters of the ball, not three
    auto older = cache.get(*doc, "ball", 1, 1);
    auto newer = cache.get(*doc, "ball", 33.0 / 32, 1);
    {
        ArtCache::OneOff oneOff(cache);
        ArtCache::OneOff nested(cache);
        const std::uint64_t misses = cache.misses();
        EXPECT_EQ(cache.get(*doc, "ball", 33.0 / 32, 1), newer) << "a raster the cache has is drawn from it";
        auto once = cache.get(*doc, "ball", 34.0 / 32, 1);
        ASSERT_TRUE(once && once->surface);
        EXPECT_EQ(pixelAt(once->surface.get(), 22, 22), 0xFFFF7A59u);
        EXPECT_EQ(cache.misses(), misses + 1);
        EXPECT_EQ(cache.size(), 1u) << "the least recently used made room, the one-off raster is not kept";
        EXPECT_LE(cache.bytes() + once->bytes, cache.budget());
        EXPECT_NE(cache.get(*doc, "ball", 34.0 / 32, 1), once) << "made again while the draw lasts";
        EXPECT_EQ(cache.get(*doc, "ball", 33.0 / 32, 1), newer);
    }
    EXPECT_EQ(pixelAt(older->surface.get(), 22, 22), 0xFFFF7A59u);  // let go, still valid while held
    auto kept = cache.get(*doc, "ball", 34.0 / 32, 1);
    EXPECT_EQ(cache.get(*doc, "ball", 34.0 / 32, 1), kept) << "kept again once the one-off draw is over";
    EXPECT_LE(cache.bytes(), cache.budget());
}

TEST(ArtCacheTest, NearestRasterIsWithinTwiceEitherWayAndRastersNothing) {
    auto doc = load(kArt, "art.svg");
    ArtCache cache;
    auto one = cache.get(*doc, "ball", 1, 1), two = cache.get(*doc, "ball", 2, 2);
    struct Case {
        double scale;
        std::shared_ptr<const ArtCache::Raster> expected;
        bool exact;
    };
    const Case cases[] = {
        {1, one, true}, {1.4, one, false}, {1.5, two, false},  // 1.33 apart from 2, 1.5 from 1
        {2, two, true}, {4, two, false},   {4.2, nullptr, false}, {0.5, one, false}, {0.45, nullptr, false},
    };
    std::uint64_t misses = cache.misses();
    for (const Case& c : cases) {
        ArtCache::Nearest near = cache.nearest(*doc, "ball", c.scale, c.scale);
        EXPECT_EQ(near.raster, c.expected) << c.scale;
        EXPECT_EQ(near.exact, c.exact) << c.scale;
    }
    EXPECT_EQ(cache.nearest(*doc, "bar", 1, 1).raster, nullptr) << "another element's raster";
    EXPECT_EQ(cache.misses(), misses);
    EXPECT_EQ(cache.size(), 2u);
}

// A raster made in bands over several frames has the pixels of one made at once, whatever the
// bands' height, and is kept once ready.
TEST(ArtCacheTest, RastersMadeInBandsMatchOnesMadeAtOnce) {
    struct Case {
        const char* svg;
        const char* id;
        double scale;
        std::size_t pixelsPerFrame;
    };
    const Case cases[] = {
        {kArt, "ball", 3, 1},             // a row a frame
        {kArt, "ball", 3, 133 * 7},       // bands that do not divide the height
        {kSeeThrough, "card", 2.5, 500},  // shapes with an opacity of their own
        {kArt, "bar", 2, 1 << 20},        // all of it in one frame
    };
    for (const Case& c : cases) {
        auto doc = load(c.svg, "bands.svg");
        ArtCache whole, banded;
        banded.setRefinement(1, c.pixelsPerFrame);
        auto expected = whole.get(*doc, c.id, c.scale, c.scale);
        ASSERT_TRUE(expected && expected->surface) << c.id;
        EXPECT_EQ(banded.later(*doc, c.id, c.scale, c.scale), nullptr) << c.id;
        EXPECT_TRUE(banded.making(*doc, c.id, c.scale, c.scale)) << c.id;
        EXPECT_LE(banded.bytes(), banded.budget());
        int frames = 1;
        while (banded.refine() && frames < 10000) ++frames;
        const int w = cairo_image_surface_get_width(expected->surface.get()),
                  h = cairo_image_surface_get_height(expected->surface.get());
        // The frame after the last band tells it ready.
        EXPECT_EQ(frames > 2, c.pixelsPerFrame < static_cast<std::size_t>(w * h)) << c.id;
        auto made = banded.later(*doc, c.id, c.scale, c.scale);
        ASSERT_TRUE(made && made->surface) << c.id;
        EXPECT_FALSE(banded.making(*doc, c.id, c.scale, c.scale)) << c.id;
        const int worst = rasterDifference(*made, *expected);
        EXPECT_GE(worst, 0) << c.id << ": placed elsewhere or of another size";
        EXPECT_LE(worst, 1) << c.id << " at " << c.scale;
        EXPECT_EQ(banded.misses(), 1u) << c.id;
        EXPECT_EQ(banded.bytes(), made->bytes) << c.id;
    }
}

// Small rasters come from the heap, large ones from mappings of their own: either way, made at
// once or in bands, what lies outside the art is clear and the art is where it belongs.
TEST(ArtCacheTest, RastersOfEverySizeAreClearAroundTheArt) {
    struct Case {
        double scale;
        bool banded;
    };
    const Case cases[] = {{2, false}, {2, true}, {8, false}, {8, true}};
    auto doc = load(kArt, "sizes.svg");
    for (const Case& c : cases) {
        ArtCache cache;
        if (c.banded) cache.setRefinement(1, 4096);
        auto raster = c.banded ? cache.later(*doc, "ball", c.scale, c.scale)
                               : cache.get(*doc, "ball", c.scale, c.scale);
        while (c.banded && !raster) {
            cache.refine();
            raster = cache.later(*doc, "ball", c.scale, c.scale);
        }
        ASSERT_TRUE(raster && raster->surface) << c.scale;
        cairo_surface_t* s = raster->surface.get();
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        EXPECT_EQ(w, static_cast<int>(std::lround(22 * 2 * c.scale))) << c.scale;
        EXPECT_EQ(raster->bytes, static_cast<std::size_t>(cairo_image_surface_get_stride(s)) * h);
        EXPECT_EQ(pixelAt(s, w / 2, h / 2), 0xFFFF7A59u) << c.scale << (c.banded ? " banded" : "");
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(pixelAt(s, x, y), 0u)
                << c.scale << (c.banded ? " banded" : "") << " at " << x << "," << y;
    }
}

// Rasters put on their way in one frame are told ready together, by the frame after the last
// of them is made; one put on its way in a later frame does not hold them back.
TEST(ArtCacheTest, RastersOfOneFrameAreToldReadyTogether) {
    ArtCache cache;
    cache.setRefinement(1, 2000);
    auto doc = load(kArt, "together.svg");
    const auto madeAt = [&](const char* id, double scale) {
        return cache.nearest(*doc, id, scale, scale).exact;
    };
    const auto refineUntilMade = [&](const char* id, double scale) {
        for (int frames = 0; !madeAt(id, scale) && frames < 10000; ++frames) cache.refine();
        ASSERT_TRUE(madeAt(id, scale)) << id;
    };
    EXPECT_EQ(cache.later(*doc, "ball", 3, 3), nullptr);
    EXPECT_EQ(cache.later(*doc, "bar", 2, 2), nullptr);
    refineUntilMade("ball", 3);
    EXPECT_TRUE(cache.making(*doc, "bar", 2, 2));
    EXPECT_TRUE(cache.making(*doc, "ball", 3, 3))
        << "made, held while its frame's other raster is on its way";
    refineUntilMade("bar", 2);
    EXPECT_TRUE(cache.making(*doc, "ball", 3, 3)) << "told by the next frame";
    EXPECT_TRUE(cache.making(*doc, "bar", 2, 2));

    EXPECT_EQ(cache.later(*doc, "ball", 4, 4), nullptr);
    EXPECT_TRUE(cache.refine());
    EXPECT_FALSE(cache.making(*doc, "ball", 3, 3));
    EXPECT_FALSE(cache.making(*doc, "bar", 2, 2));
    EXPECT_TRUE(cache.making(*doc, "ball", 4, 4));
    EXPECT_EQ(cache.later(*doc, "bar", 3, 3), nullptr);  // the next frame's
    refineUntilMade("ball", 4);
    cache.refine();
    EXPECT_FALSE(cache.making(*doc, "ball", 4, 4)) << "not held by a raster of a later frame";
    EXPECT_TRUE(cache.making(*doc, "bar", 3, 3));
    for (int frames = 0; cache.refine() && frames < 10000; ++frames) {
    }
    EXPECT_FALSE(cache.busy());
    EXPECT_FALSE(cache.making(*doc, "bar", 3, 3));
    EXPECT_LE(cache.bytes(), cache.budget());
}

// A raster on its way is dropped with its document, made at once when drawn where no later
// frame follows (get), and kept within the budget when the budget shrinks.
TEST(ArtCacheTest, RastersOnTheirWayEndSafely) {
    ArtCache cache;
    cache.setRefinement(1, 10);
    auto doc = load(kArt, "way.svg");
    EXPECT_EQ(cache.later(*doc, "ball", 3, 3), nullptr);
    EXPECT_EQ(cache.bytes(), 0u);
    cache.refine();
    EXPECT_GT(cache.bytes(), 0u) << "a raster on its way counts in the budget from its first band";
    doc.reset();
    EXPECT_FALSE(cache.refine());
    EXPECT_FALSE(cache.busy());
    EXPECT_EQ(cache.bytes(), 0u);

    doc = load(kArt, "way.svg");
    EXPECT_EQ(cache.later(*doc, "ball", 3, 3), nullptr);
    cache.refine();
    auto now = cache.get(*doc, "ball", 3, 3);
    ASSERT_TRUE(now && now->surface);
    EXPECT_FALSE(cache.busy());
    EXPECT_EQ(pixelAt(now->surface.get(), 66, 66), 0xFFFF7A59u) << "drawn to the end";
    EXPECT_EQ(cache.later(*doc, "ball", 3, 3), now);

    EXPECT_EQ(cache.later(*doc, "ball", 4, 4), nullptr);
    cache.setBudget(cache.bytes() / 2);
    EXPECT_FALSE(cache.busy()) << "made at once when the budget no longer holds it on its way";
    EXPECT_LE(cache.bytes(), cache.budget());
}

// Rasters of many scales, made at once and in bands, and hit masks of every element, asked for
// in turn: whatever the budget, the cache never holds more than it.
TEST(ArtCacheTest, NeverHoldsMoreThanItsBudget) {
    auto doc = load(kArt, "art.svg");
    for (std::size_t budget :
         {std::size_t{0}, std::size_t{3000}, std::size_t{40000}, ArtCache::kDefaultBudget}) {
        ArtCache cache(budget);
        for (int step = 1; step <= 64; ++step) {
            for (const char* id : {"ball", "bar", "tiny"}) {
                cache.get(*doc, id, step / 8.0, step / 9.0);
                EXPECT_LE(cache.bytes(), budget) << budget << " " << id << " " << step;
                EXPECT_NE(cache.hitMask(*doc, id), nullptr);
                EXPECT_LE(cache.bytes(), budget) << budget << " mask of " << id;
                cache.later(*doc, id, step / 7.0, step / 7.0);
                EXPECT_LE(cache.bytes(), budget) << budget << " on its way " << id << " " << step;
                cache.refine();
                EXPECT_LE(cache.bytes(), budget) << budget << " made in bands " << id << " " << step;
            }
        }
        if (budget == ArtCache::kDefaultBudget) {
            EXPECT_EQ(cache.evictions(), 0u);
        }
    }
}

// Letting a document go drops its rasters, its hit masks and the rasters on their way, and
// nothing of another document's; a raster in use stays valid.
TEST(ArtCacheTest, ReleaseDropsOneDocumentsRastersAndMasksOnly) {
    auto gone = load(kArt, "gone.svg"), kept = load(kArt, "kept.svg");
    ArtCache cache;
    cache.setRefinement(1, 10);
    auto held = cache.get(*gone, "ball", 1, 1);
    cache.get(*gone, "bar", 2, 2);
    ASSERT_NE(cache.hitMask(*gone, "ball"), nullptr);
    auto keptRaster = cache.get(*kept, "ball", 1, 1);
    auto keptMask = cache.hitMask(*kept, "ball");
    ASSERT_TRUE(keptRaster && keptMask);
    EXPECT_EQ(cache.later(*gone, "ball", 3, 3), nullptr);
    cache.refine();
    ASSERT_TRUE(cache.making(*gone, "ball", 3, 3));

    cache.release(*gone);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), keptRaster->bytes + keptMask->bytes());
    EXPECT_FALSE(cache.making(*gone, "ball", 3, 3));
    EXPECT_FALSE(cache.busy());
    EXPECT_FALSE(cache.nearest(*gone, "ball", 1, 1).raster);
    EXPECT_EQ(cache.nearest(*kept, "ball", 1, 1).raster, keptRaster);
    EXPECT_EQ(cache.hitMask(*kept, "ball"), keptMask);
    EXPECT_EQ(pixelAt(held->surface.get(), 22, 22), 0xFFFF7A59u) << "a raster in use stays valid";
    EXPECT_FALSE(cache.refine());
}

// Art warmed ahead of its screen is made a band at a time within the warming's pixels a frame,
// and is there, as sharp as a fresh rasterisation, when asked for: made, or drawn to its end
// when asked for halfway; rasterised once either way.
TEST(ArtCacheTest, WarmedArtIsReadyWhenItsScreenComes) {
    struct Case {
        const char* id;
        double scale;
        std::size_t pixelsPerFrame;
        int refines;  // before it is asked for; -1: until it is made
    };
    const Case cases[] = {
        {"ball", 3, 1000, -1},    // many frames
        {"bar", 2, 1 << 20, -1},  // one frame
        {"ball", 2.5, 1000, 3},   // asked for halfway
        {"ball", 1.5, 1000, 0},   // asked for before it started
    };
    auto doc = load(kArt, "warm.svg");
    for (const Case& c : cases) {
        ArtCache fresh, warmed;
        warmed.setWarmPixels(c.pixelsPerFrame);
        auto expected = fresh.get(*doc, c.id, c.scale, c.scale);
        ASSERT_TRUE(expected && expected->surface) << c.id;
        const auto width = static_cast<std::size_t>(cairo_image_surface_get_width(expected->surface.get()));
        const std::size_t pixels =
            width * static_cast<std::size_t>(cairo_image_surface_get_height(expected->surface.get()));
        warmed.warm(*doc, c.id, c.scale, c.scale);
        warmed.warm(*doc, c.id, c.scale, c.scale);
        EXPECT_EQ(warmed.warming(), 1u) << c.id << ": asked for twice, warmed once";
        std::size_t frames = 0;
        while (warmed.warming() > 0 && (c.refines < 0 || frames < static_cast<std::size_t>(c.refines)) &&
               frames < 10000) {
            warmed.refine();
            ++frames;
            EXPECT_LE(warmed.bytes(), warmed.budget());
        }
        if (c.refines < 0) {
            // Whole rows: a frame may end one row past its pixels.
            const std::size_t share = c.pixelsPerFrame + width;
            EXPECT_GE(frames, (pixels + share - 1) / share) << c.id << ": no frame makes more than its share";
            EXPECT_EQ(warmed.warming(), 0u) << c.id;
        }
        auto made = warmed.get(*doc, c.id, c.scale, c.scale);
        ASSERT_TRUE(made && made->surface) << c.id;
        EXPECT_EQ(warmed.warming(), 0u) << c.id;
        const int worst = rasterDifference(*made, *expected);
        EXPECT_GE(worst, 0) << c.id << ": placed elsewhere or of another size";
        EXPECT_LE(worst, 1) << c.id << " at " << c.scale;
        EXPECT_EQ(warmed.misses(), 1u) << c.id << ": rasterised once";
        EXPECT_EQ(warmed.bytes(), made->bytes) << c.id;
    }
}

// A warmed raster whose document is let go or dropped, or whose output changes, before or while
// it is made, is dropped with what it counted; nothing is left behind.
TEST(ArtCacheTest, WarmedArtWhoseDocumentGoesIsDroppedSafely) {
    enum class Ends { Released, Dropped, NewBudget };
    struct Case {
        const char* name;
        Ends ends;
        int refines;  // before it ends
    };
    const Case cases[] = {
        {"released before it starts", Ends::Released, 0}, {"released halfway", Ends::Released, 2},
        {"dropped before it starts", Ends::Dropped, 0},   {"dropped halfway", Ends::Dropped, 2},
        {"another output halfway", Ends::NewBudget, 2},
    };
    for (const Case& c : cases) {
        ArtCache cache;
        cache.setWarmPixels(1000);
        auto doc = load(kArt, "going.svg");
        cache.warm(*doc, "ball", 3, 3);
        for (int i = 0; i < c.refines; ++i) cache.refine();
        EXPECT_EQ(cache.bytes() > 0, c.refines > 0) << c.name << ": counted from its first band";
        switch (c.ends) {
            case Ends::Released:
                cache.release(*doc);
                break;
            case Ends::Dropped:
                doc.reset();
                break;
            case Ends::NewBudget:
                cache.setBudget(cache.budget() / 2);
                break;
        }
        cache.refine();
        EXPECT_EQ(cache.warming(), 0u) << c.name;
        EXPECT_EQ(cache.bytes(), 0u) << c.name;
        EXPECT_EQ(cache.size(), 0u) << c.name;
        if (doc) {
            EXPECT_FALSE(cache.nearest(*doc, "ball", 3, 3).raster) << c.name;
        }
    }
}

// Warming makes room only from art that is not in use (drawn, or marked as on show, within
// kInUseFrames); what it made is evicted after every other raster until it is drawn, and after
// kWarmKeptFrames it is as any other.
TEST(ArtCacheTest, WarmingKeepsTheBudgetAndTheArtInUse) {
    auto doc = load(kArt, "budget.svg"), other = load(kArt, "other.svg"), third = load(kArt, "third.svg");
    ArtCache probe;
    const std::size_t one = probe.get(*doc, "ball", 3, 3)->bytes;
    const auto frames = [](ArtCache& cache, std::uint64_t n) {
        for (std::uint64_t i = 0; i < n; ++i) cache.refine();
    };
    struct Case {
        const char* name;
        bool touched;       // the raster on show marked in use instead of drawn
        std::uint64_t age;  // frames since it was last drawn or marked
        bool warmed;
    };
    const Case cases[] = {
        {"drawn just now", false, 1, false},
        {"marked on show just now", true, 1, false},
        {"drawn long ago", false, ArtCache::kInUseFrames, true},
    };
    for (const Case& c : cases) {
        ArtCache cache(one + one / 2);  // room for one such raster
        ASSERT_TRUE(cache.get(*other, "ball", 3, 3));
        if (c.touched) {
            frames(cache, ArtCache::kInUseFrames);
            cache.touch(*other, "ball", 3, 3);
        }
        frames(cache, c.age - 1);
        cache.warm(*doc, "ball", 3, 3);
        frames(cache, 1);
        EXPECT_EQ(cache.nearest(*other, "ball", 3, 3).raster != nullptr, !c.warmed) << c.name;
        frames(cache, 50);
        EXPECT_EQ(cache.warming(), 0u) << c.name;
        EXPECT_EQ(cache.nearest(*doc, "ball", 3, 3).exact, c.warmed) << c.name;
        EXPECT_LE(cache.bytes(), cache.budget()) << c.name;
    }

    // Room for two: the warmed raster, older than the one drawn since, outlives it.
    ArtCache cache(2 * one + one / 2);
    cache.warm(*doc, "ball", 3, 3);
    frames(cache, 50);
    ASSERT_EQ(cache.warming(), 0u);
    ASSERT_TRUE(cache.get(*other, "ball", 3, 3));
    ASSERT_TRUE(cache.get(*third, "ball", 3, 3));  // takes the room of one
    EXPECT_FALSE(cache.nearest(*other, "ball", 3, 3).raster) << "evicted before the warmed one";
    EXPECT_TRUE(cache.nearest(*third, "ball", 3, 3).raster);
    // Its screen never comes: kept ahead no longer, it is the least recently used.
    frames(cache, ArtCache::kWarmKeptFrames);
    ASSERT_TRUE(cache.get(*other, "ball", 3, 3));
    EXPECT_TRUE(cache.nearest(*third, "ball", 3, 3).raster);
    EXPECT_FALSE(cache.nearest(*doc, "ball", 3, 3).raster) << "the warmed one went";
    EXPECT_LE(cache.bytes(), cache.budget());

    // A request kept waiting (other art settling every frame) for longer than warmed art is kept
    // is dropped, not made.
    ArtCache settling;
    settling.setRefinement(1, 1 << 20);
    settling.warm(*doc, "ball", 3, 3);
    for (std::uint64_t i = 0; i <= ArtCache::kWarmKeptFrames; ++i) {
        settling.later(*other, "bar", 1 + static_cast<double>(i % 128) / 32,
                       1 + static_cast<double>(i / 128) / 32);
        settling.refine();
    }
    EXPECT_EQ(settling.warming(), 1u) << "waits while other art settles";
    frames(settling, 3);
    EXPECT_EQ(settling.warming(), 0u);
    EXPECT_FALSE(settling.nearest(*doc, "ball", 3, 3).raster) << "dropped, not made";
}

TEST(ArtCacheTest, HitMasksCostFarLessThanRasters) {
    auto doc = load(kArt, "art.svg");
    ArtCache cache;
    auto raster = cache.get(*doc, "ball", 1, 1);
    std::size_t rasterBytes = cache.bytes();
    auto mask = cache.hitMask(*doc, "ball");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(cache.hitMask(*doc, "ball"), mask);
    EXPECT_LT(cache.bytes() - rasterBytes, rasterBytes / 4);
    EXPECT_EQ(cache.hitMask(*doc, "nope"), nullptr);
}

constexpr const char* kHuge = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <g id="huge"><rect x="-50000" y="-50000" width="100000" height="100000" fill="#3366CC"/></g>
</svg>)SVG";

// Bad scales on the art or its parent, art far larger than the output (also settling after a
// zoom, its raster made in bands), no budget: the art is drawn sanely (what lies under the
// output's centre) or not at all, the problem is logged once, and the cache stays within its
// budget, over the frames of the change and after.
TEST(SvgArtTest, BadScalesHugeArtAndNoBudgetAreDrawnSanelyOrNotAtAll) {
    constexpr std::uint32_t kWhite = 0xFFFFFFFF, kFill = 0xFFFF7A59, kBlue = 0xFF3366CC;
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        const char* svg;
        const char* id;
        double scale;
        bool onParent;
        std::size_t budget;
        std::uint32_t centre;
        const char* logged;  // once, over all the frames
    };
    const Case cases[] = {
        {"zero", kArt, "ball", 0, false, ArtCache::kDefaultBudget, kWhite, nullptr},
        {"negative", kArt, "ball", -1, false, ArtCache::kDefaultBudget, kFill, nullptr},
        {"NaN", kArt, "ball", nan, false, ArtCache::kDefaultBudget, kWhite, nullptr},
        {"infinite", kArt, "ball", inf, true, ArtCache::kDefaultBudget, kWhite, nullptr},
        {"vanishing", kArt, "ball", 1e-9, true, ArtCache::kDefaultBudget, kWhite, nullptr},
        {"huge", kArt, "ball", 10000, false, ArtCache::kDefaultBudget, kFill, "is enlarged from"},
        {"huge on the parent", kArt, "ball", 10000, true, ArtCache::kDefaultBudget, kFill,
         "is enlarged from"},
        {"huge negative", kArt, "ball", -10000, false, ArtCache::kDefaultBudget, kFill, "is enlarged from"},
        {"art far larger than the output", kHuge, "huge", 1, false, ArtCache::kDefaultBudget, kBlue, nullptr},
        {"huge art, small budget", kHuge, "huge", 1, false, 1u << 20, kBlue, nullptr},
        // Settling after a zoom: its raster made in bands over the frames, within the budget.
        {"huge art zoomed", kHuge, "huge", 1.5, true, ArtCache::kDefaultBudget, kBlue, nullptr},
        {"huge art zoomed, small budget", kHuge, "huge", 1.5, true, 1u << 20, kBlue, nullptr},
        {"no budget", kArt, "ball", 1, false, 0, kWhite, "holds no raster"},
    };
    constexpr int kW = 640, kH = 384;
    for (const Case& c : cases) {
        LogCapture log;
        auto doc = load(c.svg, "bad.svg");
        ArtCache cache(c.budget);
        auto stage = std::make_shared<Stage>();
        auto parent = std::make_shared<Sprite>();
        auto art = std::make_shared<SvgArt>(doc, c.id, cache);
        parent->setPosition(Stage::kWidth / 2.0, Stage::kHeight / 2.0);
        parent->addChild(art);
        stage->addChild(parent);
        std::vector<std::uint32_t> pixels(kW * kH);
        Compositor compositor(cache);
        compositor.paint(*stage, pixels.data(), kW, kH, kW * 4);
        DisplayObject& scaled = c.onParent ? static_cast<DisplayObject&>(*parent) : *art;
        scaled.setScaleX(c.scale);
        scaled.setScaleY(c.scale);
        for (int frame = 0; frame < 30; ++frame) {
            compositor.paint(*stage, pixels.data(), kW, kH, kW * 4);
            EXPECT_LE(cache.bytes(), c.budget) << c.name;
        }
        EXPECT_FALSE(cache.busy()) << c.name;
        EXPECT_EQ(pixels[kH / 2 * kW + kW / 2], c.centre) << c.name;
        if (c.logged) {
            auto said = std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& l) {
                return l.find(c.logged) != std::string::npos;
            });
            EXPECT_EQ(said, 1) << c.name;
        }
        art->hitTestContent(0, 0);  // the mask of huge art is kept small
        EXPECT_LE(cache.bytes(), c.budget) << c.name;
    }
}

// While its scale changes (a zoom in motion) art is drawn from the raster of a nearby scale
// with the cheap filter, so every pixel drawn is one of that raster's; at rest the exact raster
// is drawn filtered (the reference images).
TEST(SvgArtTest, ArtInMotionIsDrawnFromAStandInUnfiltered) {
    ArtCache cache;
    auto art = std::make_shared<SvgArt>(load(kArt, "motion.svg"), "ball", cache);
    auto raster = cache.get(*art->document(), "ball", 1, 1);
    ASSERT_TRUE(raster && raster->surface);
    auto pixelsOf = [](cairo_surface_t* surface) {
        cairo_surface_flush(surface);
        std::set<std::uint32_t> found;
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            found.insert(row, row + cairo_image_surface_get_width(surface));
        }
        return found;
    };
    std::set<std::uint32_t> rasterPixels = pixelsOf(raster->surface.get());
    rasterPixels.insert(0);  // around the art
    for (double scale : {1.3, 0.7, 1.9}) {
        cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
        cairo_t* cr = cairo_create(out);
        cairo_translate(cr, 100.25, 100.5);
        CairoCanvas canvas(cr);
        canvas.setResampleChangingArt(true);
        art->drawContent(canvas);  // at 1: the raster above, at rest
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_scale(cr, scale, scale);
        art->drawContent(canvas);
        cairo_destroy(cr);
        std::set<std::uint32_t> drawn = pixelsOf(out);
        cairo_surface_destroy(out);
        EXPECT_GT(drawn.size(), 1u) << scale << ": nothing drawn";
        for (std::uint32_t p : drawn) {
            EXPECT_TRUE(rasterPixels.count(p)) << scale << ": 0x" << std::hex << p << " is a blend";
            if (!rasterPixels.count(p)) break;
        }
    }
}

// A stand-in drawn enlarged or turned spreads further around the ink than the exact raster;
// it draws nothing beyond the whole output pixels around the ink's box and one more, which is
// all the compositor redraws around the art.
TEST(SvgArtTest, ArtInMotionStaysWithinThePixelsAroundItsInk) {
    struct Case {
        double scale, rotation, x, y;  // (x, y): where the art's origin falls on the output
    };
    const Case cases[] = {{1.99, 0, 150.25, 150.5},
                          {1.99, 0, 150.9, 150.05},
                          {1.9, 30, 150.25, 150.5},
                          {0.6, -50, 150.5, 150.5},
                          {1.7, 90, 150.7, 150.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.scale << " turned " << c.rotation << " at " << c.x << ", " << c.y);
        ArtCache cache;
        auto art = std::make_shared<SvgArt>(load(kArt, "motion.svg"), "ball", cache);
        constexpr int kSize = 300;
        cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
        cairo_t* cr = cairo_create(out);
        cairo_translate(cr, c.x, c.y);
        CairoCanvas canvas(cr);
        canvas.setResampleChangingArt(true);
        art->drawContent(canvas);  // at rest at 1
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_rotate(cr, c.rotation * M_PI / 180);
        cairo_scale(cr, c.scale, c.scale);
        art->drawContent(canvas);
        Rect ink = art->contentBounds();
        double x1 = kSize, y1 = kSize, x2 = 0, y2 = 0;
        for (Point corner : {Point{ink.x, ink.y}, Point{ink.right(), ink.y}, Point{ink.x, ink.bottom()},
                             Point{ink.right(), ink.bottom()}}) {
            cairo_user_to_device(cr, &corner.x, &corner.y);
            x1 = std::min(x1, corner.x), y1 = std::min(y1, corner.y);
            x2 = std::max(x2, corner.x), y2 = std::max(y2, corner.y);
        }
        cairo_destroy(cr);
        cairo_surface_flush(out);
        const Rect allowed{std::floor(x1) - 1, std::floor(y1) - 1, std::ceil(x2) - std::floor(x1) + 2,
                           std::ceil(y2) - std::floor(y1) + 2};
        const unsigned char* data = cairo_image_surface_get_data(out);
        int drawn = 0, outside = 0;
        Rect reached;
        for (int y = 0; y < kSize; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(out));
            for (int x = 0; x < kSize; ++x) {
                if (row[x] == 0) continue;
                ++drawn;
                outside += allowed.contains(x + 0.5, y + 0.5) ? 0 : 1;
                reached = reached.united({static_cast<double>(x), static_cast<double>(y), 1, 1});
            }
        }
        cairo_surface_destroy(out);
        EXPECT_GT(drawn, 100);
        EXPECT_EQ(outside, 0);
        // Upright or a quarter turn, the ball's ink touches every side of its box: not cut off.
        if (std::fmod(c.rotation, 90) == 0) {
            EXPECT_LE(reached.x - allowed.x, 2);
            EXPECT_LE(reached.y - allowed.y, 2);
            EXPECT_LE(allowed.right() - reached.right(), 2);
            EXPECT_LE(allowed.bottom() - reached.bottom(), 2);
        }
    }
}

// The art under a screen about to come, hidden or not, is warmed at the scale it reaches the
// output with (nothing before the output is known, nothing hidden under it); the art on show
// elsewhere is marked in use, so warming does not evict it even when that is the only room.
TEST(SvgArtTest, WarmAheadWarmsTheComingArtAtItsOutputScale) {
    auto comingDoc = load(kArt, "coming.svg"), shownDoc = load(kArt, "shown.svg");
    ArtCache probe;
    const std::size_t warmBytes = probe.get(*comingDoc, "ball", 3, 2.8125)->bytes;
    struct Case {
        const char* name;
        std::size_t missing;  // bytes short of room for both
        bool warmed;
    };
    const Case cases[] = {
        {"room for both", 0, true},
        {"room only from the art on show", 1, false},
    };
    for (const Case& c : cases) {
        ArtCache cache;
        auto stage = std::make_shared<Stage>();
        auto shown = std::make_shared<SvgArt>(shownDoc, "ball", cache);
        shown->setScaleX(4);
        shown->setScaleY(4);
        auto coming = std::make_shared<Sprite>();
        auto art = std::make_shared<SvgArt>(comingDoc, "ball", cache);
        auto hidden = std::make_shared<SvgArt>(comingDoc, "bar", cache);
        hidden->setVisible(false);
        coming->setScaleX(2);
        coming->setScaleY(2);
        coming->addChild(art);
        coming->addChild(hidden);
        coming->setVisible(false);
        stage->addChild(shown);
        stage->addChild(coming);
        EXPECT_EQ(SvgArt::warmAhead(*coming), 0u) << c.name << ": no output yet";
        cache.setStageToOutput(Matrix::scaling(1.5, 1.40625));
        auto onShow = cache.get(*shownDoc, "ball", 6, 5.625);
        ASSERT_TRUE(onShow);
        cache.setBudget(onShow->bytes + warmBytes - c.missing);
        for (std::uint64_t i = 0; i < ArtCache::kInUseFrames; ++i) cache.refine();
        EXPECT_EQ(SvgArt::warmAhead(*coming), 1u) << c.name;
        for (int i = 0; cache.warming() > 0 && i < 1000; ++i) cache.refine();
        EXPECT_EQ(cache.warming(), 0u) << c.name;
        EXPECT_EQ(cache.nearest(*comingDoc, "ball", 3, 2.8125).exact, c.warmed) << c.name;
        EXPECT_FALSE(cache.nearest(*comingDoc, "bar", 3, 2.8125).raster) << c.name << ": hidden art";
        EXPECT_TRUE(cache.nearest(*shownDoc, "ball", 6, 5.625).exact) << c.name << ": the art on show";
        EXPECT_LE(cache.bytes(), cache.budget()) << c.name;
    }
}

TEST(SvgArtTest, HitTestsFollowTheDrawnShape) {
    auto doc = load(kArt, "art.svg");
    auto parent = std::make_shared<Sprite>();
    auto ball = std::make_shared<SvgArt>(doc, "ball");
    parent->addChild(ball);
    parent->setScaleX(2);
    ball->setPosition(50, 50);
    EXPECT_TRUE(ball->hitTestContent(0, 0));
    EXPECT_TRUE(ball->hitTestContent(21, 0));      // on the stroke
    EXPECT_FALSE(ball->hitTestContent(-20, -20));  // inside the box, outside the circle
    EXPECT_FALSE(ball->hitTestContent(30, 0));
    Rect b = ball->getBounds(parent.get());
    EXPECT_NEAR(b.x, 28, 0.05);
    EXPECT_NEAR(b.width, 44, 0.05);
}

// A tree got ready ahead draws in its first paint without laying out text or making a raster:
// a frame at a time (what it gains meanwhile taken in), or all at once.
TEST(PaintAheadTest, ATreeGotReadyAheadDrawsWithNothingLeftToMake) {
    for (const bool atOnce : {false, true}) {
        ArtCache cache;
        auto doc = load(kArt, "ahead.svg");
        auto stage = std::make_shared<Stage>();
        auto tree = std::make_shared<Sprite>();
        stage->addChild(tree);
        const auto field = [&](const char* text) {
            auto f = std::make_shared<TextField>();
            f->setBoxSize(300, 60);
            f->setText(text);
            tree->addChild(f);
            return f;
        };
        auto title = field("Hello");
        tree->addChild(std::make_shared<SvgArt>(doc, "ball", cache));
        tree->setVisible(false);
        constexpr int kW = 640, kH = 384;
        std::vector<std::uint32_t> pixels(kW * kH);
        Compositor compositor(cache);
        compositor.paint(*stage, pixels.data(), kW, kH, kW * 4);
        PaintAhead ahead(*tree, cache);
        if (atOnce) {
            field("How old are you?");
            ahead.now();
        } else {
            int frames = 0;
            for (; frames < 30 && !ahead.step(); ++frames) {
                if (frames == 1) field("How old are you?");
                compositor.paint(*stage, pixels.data(), kW, kH, kW * 4);
            }
            EXPECT_LT(frames, 30);
        }
        for (const auto& child : tree->children()) {
            if (const auto* f = dynamic_cast<const TextField*>(child.get())) {
                EXPECT_TRUE(f->laidOut()) << f->text() << (atOnce ? " at once" : " a frame at a time");
            }
        }
        const std::uint64_t misses = cache.misses();
        tree->setVisible(true);
        compositor.paint(*stage, pixels.data(), kW, kH, kW * 4);
        EXPECT_EQ(cache.misses(), misses) << (atOnce ? "at once" : "a frame at a time");
        EXPECT_TRUE(title->laidOut());
    }
}

// A veil drawn as a fill looks as its raster would, wherever it lands, and makes no raster. The
// twin's stroke="none" keeps it from being read as plain, so it is drawn from a raster.
TEST(SvgArtTest, APlainRectangleIsFilledAsItsRasterWouldBe) {
    constexpr const char* kVeils = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300">
  <g transform="translate(40,30)"><g id="plain"><rect x="-10.5" y="4" width="300.25" height="150" rx="0" fill="#2A1E2E" fill-opacity="0.55" opacity="0.9"/></g></g>
  <g transform="translate(40,30)"><g id="rastered"><rect x="-10.5" y="4" width="300.25" height="150" rx="0" fill="#2A1E2E" fill-opacity="0.55" opacity="0.9" stroke="none"/></g></g>
</svg>)SVG";
    auto doc = load(kVeils, "veils.svg");
    ASSERT_TRUE(doc->plainRect("plain"));
    ASSERT_FALSE(doc->plainRect("rastered"));
    constexpr int kW = 640, kH = 384;
    const auto paint = [&](const char* id, ArtCache& cache) {
        auto stage = std::make_shared<Stage>();
        auto veil = std::make_shared<SvgArt>(doc, id, cache);
        veil->setPosition(100.3, 50.6);
        veil->setScaleX(1.37);
        veil->setScaleY(0.81);
        veil->setAlpha(0.8);
        stage->addChild(veil);
        std::vector<std::uint32_t> pixels(kW * kH);
        Compositor(cache).paint(*stage, pixels.data(), kW, kH, kW * 4);
        return pixels;
    };
    ArtCache plainCache, rasterCache;
    const std::vector<std::uint32_t> filled = paint("plain", plainCache),
                                     rastered = paint("rastered", rasterCache);
    EXPECT_EQ(plainCache.misses(), 0u);
    EXPECT_EQ(plainCache.bytes(), 0u);
    EXPECT_GT(rasterCache.misses(), 0u);
    // The raster, made at a rounded scale and drawn filtered, only spreads the edges a little more.
    const double left = (100.3 - 10.5 * 1.37) / 2, right = (100.3 + 289.75 * 1.37) / 2;
    const double top = (50.6 + 4 * 0.81) / 2, bottom = (50.6 + 154 * 0.81) / 2;
    const auto nearAnEdge = [&](int x, int y) {
        const auto near = [](double at, double edge) { return std::abs(at + 0.5 - edge) < 2.5; };
        return near(x, left) || near(x, right) || near(y, top) || near(y, bottom);
    };
    int worst = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t a = filled[y * kW + x], b = rastered[y * kW + x];
            for (int shift : {24, 16, 8, 0})
                if (!nearAnEdge(x, y))
                    worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        }
    }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(filled[60 * kW + 150], rastered[60 * kW + 150] - 0x10000);  // the veil, a red step darker
    EXPECT_EQ(filled[5 * kW + 5], 0xFFFFFFFFu);                           // the floor
}

// Lets the art of its document go each time it is drawn, between the art drawn before and after
// it in the same frame.
class ReleasingObject : public DisplayObject {
public:
    ReleasingObject(std::shared_ptr<const SvgDocument> document, ArtCache& cache)
        : _document(std::move(document)), _cache(&cache) {}
    Rect contentBounds() const override { return {0, 0, 1, 1}; }
    void drawContent(Canvas& /*canvas*/) const override {
        _document->release();
        _cache->release(*_document);
        ++releases;
    }
    mutable int releases = 0;

private:
    std::shared_ptr<const SvgDocument> _document;
    ArtCache* _cache;
};

// A release in the middle of drawing a frame leaves the frame whole: the art drawn after it is
// parsed again and looks as it does without the release.
TEST(SvgArtTest, AReleaseDuringADrawLeavesTheFrameWhole) {
    auto doc = load(kArt, "drawn.svg");
    auto frame = [&](bool releasing) {
        auto stage = std::make_shared<Stage>();
        for (double x : {60.0, 140.0}) {
            if (releasing && x > 100)
                stage->addChild(std::make_shared<ReleasingObject>(doc, ArtCache::shared()));
            auto ball = std::make_shared<SvgArt>(doc, "ball");
            ball->setPosition(x, 60);
            stage->addChild(ball);
        }
        auto shot = Screenshot::capture(*stage);
        if (releasing) {
            EXPECT_EQ(dynamic_cast<const ReleasingObject&>(*stage->getChildAt(1)).releases, 1);
        }
        return shot;
    };
    auto plain = frame(false), released = frame(true);
    ASSERT_TRUE(plain && released);
    EXPECT_TRUE(doc->parsed()) << "the art after the release parsed it again";
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(released->getPixel32(x, y), plain->getPixel32(x, y)) << x << "," << y;
    }
    EXPECT_EQ(plain->getPixel32(140, 60), 0xFFFF7A59u);
}

// Pieces that lean on the rest of the file: a gradient in defs, a shape used from elsewhere, a
// clip path outside defs, and an element inside defs itself.
constexpr const char* kLeaning =
    R"SVG(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 400 300">
  <defs><linearGradient id="green"><stop offset="0" stop-color="#00FF00"/><stop offset="1" stop-color="#00FF00"/></linearGradient>
    <g id="stored"><rect x="-5" y="-5" width="10" height="10" fill="#0000FF"/></g></defs>
  <clipPath id="left"><rect x="-20" y="-20" width="20" height="40"/></clipPath>
  <g transform="translate(100,100)"><g id="lawn"><rect x="-20" y="-20" width="40" height="40" fill="url(#green)"/></g></g>
  <g transform="translate(200,100)"><g id="donor"><rect x="-8" y="-8" width="16" height="16" fill="#FF0000"/></g></g>
  <g transform="translate(300,100)"><g id="copy"><use xlink:href="#donor"/></g></g>
  <g transform="translate(300,200)"><g id="half"><rect x="-20" y="-20" width="40" height="40" fill="#FF0000" clip-path="url('#left')"/></g></g>
  <!-- a <g id="commented"> is no element -->
</svg>)SVG";

// The raster's pixel at a point of the element's own space.
std::uint32_t pixelAt(const ArtCache::Raster& r, double x, double y) {
    return pixelAt(r.surface.get(), static_cast<int>(x * r.scaleX) - r.left,
                   static_cast<int>(y * r.scaleY) - r.top);
}

// Each piece, drawn from its own small document, shows what it refers to elsewhere in the file.
TEST(SvgPiecesTest, PiecesDrawWhatTheyReferTo) {
    struct Case {
        const char* id;
        Point at;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {"lawn", {0, 0}, 0xFF00FF00},    // a gradient from defs
        {"copy", {0, 0}, 0xFFFF0000},    // a shape used from elsewhere in the file
        {"stored", {0, 0}, 0xFF0000FF},  // an element inside defs
        {"half", {-10, 0}, 0xFFFF0000},  // a clip path outside defs, referred to in quotes
        {"half", {10, 0}, 0},            // and clipped by it
    };
    auto doc = load(kLeaning, "leaning.svg");
    ASSERT_NE(doc, nullptr);
    ArtCache cache;
    for (const Case& c : cases) {
        auto raster = cache.get(*doc, c.id, 2, 2);
        ASSERT_TRUE(raster && raster->surface) << c.id;
        EXPECT_EQ(pixelAt(*raster, c.at.x, c.at.y), c.colour) << c.id;
    }
    EXPECT_FALSE(doc->hasElement("commented"));
}

TEST(SvgPiecesTest, OpacityMovesOntoPaintOnlyWhereItLooksTheSame) {
    struct Case {
        const char* name;
        const char* element;
        bool moved;
    };
    const Case cases[] = {
        {"fill alone", R"(<circle r="5" fill="#F00" opacity="0.5"/>)", true},
        {"stroke alone", R"(<path d="M0 0L9 9" fill="none" stroke="#F00" opacity="0.5"/>)", true},
        {"fill and stroke overlap", R"(<circle r="5" fill="#F00" stroke="#00F" opacity="0.5"/>)", false},
        {"a group", R"(<g opacity="0.5"><circle r="5" fill="#F00"/></g>)", false},
        {"paint already see-through", R"(<circle r="5" fill="#F00" fill-opacity="0.5" opacity="0.5"/>)",
         false},
        {"a style", R"(<circle r="5" style="stroke:#00F" opacity="0.5"/>)", false},
        {"a group that paints", R"(<g stroke="#00F"><circle r="5" fill="#F00" opacity="0.5"/></g>)", false},
    };
    for (const Case& c : cases) {
        std::string svg =
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg"><g id="it">)") + c.element + "</g></svg>";
        auto pieces = SvgPieces::scan(svg);
        ASSERT_TRUE(pieces) << c.name;
        std::optional<std::string> alone = pieces->standalone("it");
        ASSERT_TRUE(alone) << c.name;
        const bool moved = alone->find(R"(fill-opacity="0.5" stroke-opacity="0.5")") != std::string::npos;
        EXPECT_EQ(moved, c.moved) << c.name << ": " << *alone;
        EXPECT_NE(alone->find("opacity=\"0.5\""), std::string::npos) << c.name;
    }
}

TEST(SvgPiecesTest, PlainRectanglesAreToldFromEverythingElse) {
    struct Case {
        const char* name;
        const char* element;  // with the id "it"
        std::optional<SvgPieces::PlainRect> plain;
    };
    const SvgPieces::PlainRect veil{{-4, 2.5, 1280, 768}, 0x2A1E2E, 0.55};
    const Case cases[] = {
        {"a veil in its group",
         R"X(<g id="it"> <rect x="-4" y="2.5" width="1280" height="768" rx="0" fill="#2A1E2E" fill-opacity="0.55"/> </g>)X",
         veil},
        {"the rect itself",
         R"X(<rect id="it" x="-4" y="2.5" width="1280" height="768" fill="#2a1e2e" opacity="0.55"/>)X", veil},
        {"both opacities",
         R"X(<rect id="it" width="2" height="3" fill="#F80" opacity="0.5" fill-opacity="0.5"/>)X",
         SvgPieces::PlainRect{{0, 0, 2, 3}, 0xFF8800, 0.25}},
        {"no fill (black, or the group's)", R"X(<rect id="it" width="2" height="3"/>)X", std::nullopt},
        {"round corners", R"X(<rect id="it" width="2" height="3" rx="1" fill="#F80"/>)X", std::nullopt},
        {"a stroke", R"X(<rect id="it" width="2" height="3" fill="#F80" stroke="#000"/>)X", std::nullopt},
        {"a gradient", R"X(<rect id="it" width="2" height="3" fill="url(#g)"/>)X", std::nullopt},
        {"a named colour", R"X(<rect id="it" width="2" height="3" fill="red"/>)X", std::nullopt},
        {"a unit", R"X(<rect id="it" width="2px" height="3" fill="#F80"/>)X", std::nullopt},
        {"a negative size", R"X(<rect id="it" width="-2" height="3" fill="#F80"/>)X", std::nullopt},
        {"a transform", R"X(<rect id="it" width="2" height="3" fill="#F80" transform="scale(2)"/>)X",
         std::nullopt},
        {"a group that moves it",
         R"X(<g id="it" transform="translate(1 1)"><rect width="2" height="3" fill="#F80"/></g>)X",
         std::nullopt},
        {"two shapes",
         R"X(<g id="it"><rect width="2" height="3" fill="#F80"/><rect width="2" height="3" fill="#F80"/></g>)X",
         std::nullopt},
        {"text beside it", R"X(<g id="it">hi<rect width="2" height="3" fill="#F80"/></g>)X", std::nullopt},
        {"not a rect", R"X(<g id="it"><circle r="2" fill="#F80"/></g>)X", std::nullopt},
    };
    for (const Case& c : cases) {
        auto pieces = SvgPieces::scan(std::string(R"X(<svg xmlns="http://www.w3.org/2000/svg">)X") +
                                      c.element + "</svg>");
        ASSERT_TRUE(pieces) << c.name;
        std::optional<SvgPieces::PlainRect> plain = pieces->plainRect("it");
        ASSERT_EQ(plain.has_value(), c.plain.has_value()) << c.name;
        if (!plain) continue;
        EXPECT_EQ(plain->rgb, c.plain->rgb) << c.name;
        EXPECT_DOUBLE_EQ(plain->alpha, c.plain->alpha) << c.name;
        EXPECT_DOUBLE_EQ(plain->box.x, c.plain->box.x) << c.name;
        EXPECT_DOUBLE_EQ(plain->box.y, c.plain->box.y) << c.name;
        EXPECT_DOUBLE_EQ(plain->box.width, c.plain->box.width) << c.name;
        EXPECT_DOUBLE_EQ(plain->box.height, c.plain->box.height) << c.name;
    }
    // A style block could paint any rect.
    auto styled = SvgPieces::scan(
        R"X(<svg xmlns="http://www.w3.org/2000/svg"><style>rect{stroke:#000}</style><rect id="it" width="2" height="3" fill="#F80"/></svg>)X");
    ASSERT_TRUE(styled);
    EXPECT_FALSE(styled->plainRect("it"));
    EXPECT_FALSE(styled->plainRect("missing"));
}

TEST(SvgPiecesTest, OnlySvgFilesAreReadInPieces) {
    EXPECT_FALSE(SvgPieces::scan(R"(<html><g id="a"/></html>)"));
    EXPECT_FALSE(SvgPieces::scan(R"(<svg><g id="a">)"));
    auto pieces = SvgPieces::scan(R"(<?xml version="1.0"?><svg><g id="a"/></svg>)");
    ASSERT_TRUE(pieces);
    EXPECT_TRUE(pieces->has("a"));
    EXPECT_FALSE(pieces->standalone("b"));
    EXPECT_NE(pieces->standalone("a")->find(R"(xmlns="http://www.w3.org/2000/svg")"), std::string::npos);
}

}  // namespace
}  // namespace tov
