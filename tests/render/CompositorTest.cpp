#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "ReferenceImage.h"
#include "RenderScenes.h"
#include "platform/core/Canvas.h"
#include "platform/core/MovieClip.h"
#include "platform/core/Shape.h"
#include "platform/core/Sprite.h"
#include "platform/render/ArtCache.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Compositor.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SvgArt.h"
#include "platform/render/TextEngine.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

TEST(ScreenshotTest, ScenesMatchTheirReferences) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> build;
        int width, height;
    };
    const Case cases[] = {
        {"art-two-scales", RenderScenes::artAtTwoScales, 640, 384},
        {"art-stretched", RenderScenes::artAtTwoScales, 480, 270},  // 1920 x 1080 over 4: not proportional
        {"glow", RenderScenes::glow, 640, 384},
        {"tint", RenderScenes::tint, 640, 384},
        {"alpha", RenderScenes::alpha, 640, 384},
        {"nested", RenderScenes::nested, 640, 384},
        {"text", RenderScenes::text, 640, 384},
    };
    for (const Case& c : cases) {
        auto stage = std::make_shared<Stage>();
        c.build(*stage);
        auto shot = Screenshot::capture(*stage, c.width, c.height);
        EXPECT_TRUE(ReferenceImage::matches(c.name, *shot));
    }
}

TEST(ScreenshotTest, PngFileHasTheStageSize) {
    auto stage = std::make_shared<Stage>();
    RenderScenes::glow(*stage);
    std::string path = (std::filesystem::temp_directory_path() / "tov-screenshot-test.png").string();
    ASSERT_TRUE(Screenshot::writePng(*stage, path));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto back = PngCodec::decode(bytes, path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 1280);
    EXPECT_EQ(back->height(), 768);
    EXPECT_FALSE(back->transparent());
    std::filesystem::remove(path);
}

// Art that notes whether its last draw was upright on the canvas it was given.
class WatchedArt : public SvgArt {
public:
    using SvgArt::SvgArt;
    void drawContent(Canvas& canvas) const override {
        cairo_matrix_t m;
        cairo_get_matrix(static_cast<cairo_t*>(canvas.native()), &m);
        upright = m.yx == 0 && m.xy == 0;
        SvgArt::drawContent(canvas);
    }
    mutable bool upright = false;
};

// Sibling art turned the same way (the contents of a stirred pan) is drawn upright onto one
// layer which is then turned once; it looks like each piece turned and drawn alone (each in a
// container of its own, where it has no sibling to share a layer with). A sibling with a
// filter or a transform of its own is drawn alone.
TEST(TurnedArtTest, SiblingsTurnedAlikeShareOneLayerAndLookTheSame) {
    struct Case {
        const char* name;
        double rotation;
        double panScaleX, panScaleY;  // the parent's, so a turn in it is skewed on the output
        double secondAlpha;
        bool tintFirst, glowSecond;
        double secondOffset;  // moves the second piece off the first's transform
        bool shared;          // drawn upright on one layer
    };
    const Case cases[] = {
        {"turned", 30, 4, 4, 1, false, false, 0, true},
        {"turned, on a stretched parent", 5, 5, 3, 1, false, false, 0, true},
        {"turned back, with alpha and a tint", -120, 4, 4, 0.5, true, false, 0, true},
        {"a sibling with a glow", 45, 4, 4, 1, false, true, 0, false},
        {"a sibling placed apart", 45, 4, 4, 1, false, false, 3, false},
    };
    ArtCache cache;  // of its own, so its rasters stand in for nothing in other tests
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<WatchedArt>> watched;
        auto build = [&](bool siblings) {
            auto stage = std::make_shared<Stage>();
            std::shared_ptr<Sprite> pan;
            for (const char* id : {"ball", "star"}) {
                if (!pan || !siblings) {
                    pan = std::make_shared<Sprite>();
                    pan->setPosition(640, 384);
                    pan->setScaleX(c.panScaleX);
                    pan->setScaleY(c.panScaleY);
                    stage->addChild(pan);
                }
                auto piece = std::make_shared<WatchedArt>(RenderScenes::fixture(), id, cache);
                piece->setRotation(c.rotation);
                bool second = std::string(id) == "star";
                if (second) {
                    piece->setAlpha(c.secondAlpha);
                    piece->setPosition(c.secondOffset, 0);
                    if (c.glowSecond) piece->setFilters({GlowFilter{0x3050FF, 1, 4, 4, 2, 1}});
                } else if (c.tintFirst) {
                    piece->setColorTransform({0.5, 1, 1, 1, 0, 60, 0, 0});
                }
                pan->addChild(piece);
                if (siblings) watched.push_back(piece);
            }
            return stage;
        };
        auto together = build(true);
        auto shot = Screenshot::capture(*together, 640, 384);
        for (const auto& piece : watched)
            EXPECT_EQ(piece->upright, c.shared) << c.name << ": " << piece->elementId();
        EXPECT_TRUE(ReferenceImage::alike(*shot, *Screenshot::capture(*build(false), 640, 384))) << c.name;
    }
}

// A stage on an output buffer kept between paints, as the window host keeps its texture.
class DamageTest : public ::testing::Test {
protected:
    // Every case starts from an empty shared cache: a raster an earlier test left at a near scale
    // would stand in for the art's first paint, and the exact one would come frames later.
    DamageTest() { ArtCache::shared().clear(); }

    static constexpr int kW = 640, kH = 384;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kW * kH);
    Compositor compositor;

    std::vector<Rect> paint() { return compositor.paint(*stage, pixels.data(), kW, kH, kW * 4); }

    static bool covers(const std::vector<Rect>& rects, const Rect& r) {
        for (const Rect& d : rects) {
            if (d.intersected(r) == r) return true;
        }
        return false;
    }
    static bool touches(const std::vector<Rect>& rects, const Rect& r) {
        for (const Rect& d : rects) {
            if (d.intersects(r)) return true;
        }
        return false;
    }
    static Rect output(const Rect& stageRect) { return Compositor::stageToOutput(kW, kH).apply(stageRect); }

    // The incrementally painted buffer equals a fresh full rendering.
    void expectSameAsFullRepaint() {
        auto full = Screenshot::capture(*stage, kW, kH);
        int worst = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                std::uint32_t a = pixels[y * kW + x], b = BitmapData::premultiply(full->getPixel32(x, y));
                for (int s : {16, 8, 0})
                    worst = std::max(worst, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
            }
        }
        EXPECT_LE(worst, 1);
    }
};

TEST_F(DamageTest, NothingChangedDrawsNothing) {
    RenderScenes::glow(*stage);
    EXPECT_EQ(paint(), (std::vector<Rect>{{0, 0, kW, kH}}));  // the first paint is whole
    pixels[0] = 0xFFFF00FF;                                   // a marker a redraw would paint over
    EXPECT_TRUE(paint().empty());
    EXPECT_EQ(pixels[0], 0xFFFF00FFu);
}

TEST_F(DamageTest, EachKindOfChangeRedrawsWhereItShows) {
    RenderScenes::artAtTwoScales(*stage);
    auto mover = std::make_shared<SvgArt>(RenderScenes::fixture(), "ball");
    mover->setPosition(100, 100);
    stage->addChild(mover);
    auto field = std::make_shared<TextField>();
    field->setPosition(900, 600);
    field->setText("label");
    stage->addChild(field);
    auto pixelsData = std::make_shared<BitmapData>(40, 40, false, 0xFF0000FF);
    auto bitmap = std::make_shared<Bitmap>(pixelsData);
    bitmap->setPosition(1100, 650);
    stage->addChild(bitmap);
    // A clip whose second frame shows other art in the same place, as an animated prop does.
    auto timeline = std::make_shared<Timeline>();
    timeline->totalFrames = 2;
    Keyframe ball{.frame = 1, .duration = 1, .placement = Placement{"ball", "prop", {}}};
    Keyframe star{.frame = 2, .duration = 1, .placement = Placement{"star", "prop", {}}};
    timeline->layers = {{"art", {ball, star}}};
    auto clip = std::make_shared<MovieClip>(timeline, [](const Placement& p) -> DisplayObject::Ptr {
        return std::make_shared<SvgArt>(RenderScenes::fixture(), p.ref);
    });
    clip->stop();
    clip->setPosition(700, 100);
    stage->addChild(clip);
    Rect farAway = output({1180, 20, 40, 40});

    struct Case {
        const char* change;
        std::function<void()> apply;
        Rect mustCover;          // stage space
        bool resampled = false;  // drawn from another scale's raster first, sharp the frame after
    };
    const Case cases[] = {
        {"move", [&] { mover->setPosition(400, 150); }, {58, 58, 84, 84}},
        {"moved-to", [&] { mover->setPosition(400, 300); }, {358, 258, 84, 84}},
        {"scale", [&] { mover->setScaleX(1.5); }, {334, 258, 132, 84}, true},
        {"turn while scaling",
         [&] {
             mover->setRotation(35);
             mover->setScaleY(1.3);
         },
         {380, 280, 40, 40},
         true},
        {"hide", [&] { mover->setVisible(false); }, {334, 258, 132, 84}},
        {"show", [&] { mover->setVisible(true); }, {334, 258, 132, 84}},
        {"alpha", [&] { mover->setAlpha(0.5); }, {334, 258, 132, 84}},
        {"glow",
         [&] {
             mover->setFilters({GlowFilter{0xFFFF00, 1, 6, 6, 10, 1}});
         },
         {330, 254, 140, 92}},
        {"text", [&] { field->setText("another label"); }, {900, 600, 100, 30}},
        {"bitmap pixels", [&] { pixelsData->fillRect(0, 0, 10, 10, 0xFF00FF00); }, {1100, 650, 40, 40}},
        {"raise", [&] { stage->setChildIndex(mover.get(), 1); }, {334, 258, 132, 84}},
        {"remove", [&] { stage->removeChild(bitmap.get()); }, {1100, 650, 40, 40}},
        {"language", [&] { TextEngine::setLanguage("ja"); }, {900, 600, 40, 20}},
        {"clip frame", [&] { clip->gotoAndStop(2); }, {658, 58, 84, 84}},
    };
    paint();
    for (const Case& c : cases) {
        c.apply();
        std::vector<Rect> drawn = paint();
        EXPECT_TRUE(covers(drawn, output(c.mustCover))) << c.change;
        EXPECT_FALSE(touches(drawn, farAway)) << c.change;
        if (c.resampled) {
            drawn = paint();
            EXPECT_TRUE(covers(drawn, output(c.mustCover))) << c.change;
            EXPECT_FALSE(touches(drawn, farAway)) << c.change;
        }
        expectSameAsFullRepaint();
        EXPECT_TRUE(paint().empty()) << c.change;  // and settles
    }
    TextEngine::setLanguage("en");
}

TEST_F(DamageTest, OneObjectMovingRedrawsOnlyAroundIt) {
    RenderScenes::nested(*stage);
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0xFF7A59);
    square->graphics().drawRect(0, 0, 200, 200);
    stage->addChild(square);
    paint();
    square->setPosition(10, 0);
    std::vector<Rect> drawn = paint();
    double area = 0;
    for (const Rect& r : drawn) area += r.width * r.height;
    EXPECT_LT(area, 0.1 * kW * kH);
    expectSameAsFullRepaint();
}

// A whole scene zoomed 1 -> 1.6 over 15 frames, as a zoom transition draws it: the frames of
// the tween are drawn from the rasters already made (resampled). The art is drawn sharp at the
// new scale by the frame after it, or, when its rasters are large enough to be made in bands
// over several frames, all at once by the frame after the last of them is ready. Then the
// output is the same as a fresh rendering, which matches its reference.
TEST_F(DamageTest, ZoomedArtIsSharpOnceItSettles) {
    struct Case {
        const char* name;
        std::size_t bandsFrom, pixelsPerFrame;
        bool inBands;
    };
    const Case cases[] = {
        {"rasters made at once", ArtCache::kRefineFrom, ArtCache::kRefinePixels, false},
        {"rasters made in bands", 1, 3000, true},
    };
    ArtCache& cache = ArtCache::shared();
    for (const Case& c : cases) {
        cache.clear();
        cache.setRefinement(c.bandsFrom, c.pixelsPerFrame);
        stage = std::make_shared<Stage>();
        compositor = Compositor();
        auto zoom = RenderScenes::zoomable(*stage);
        paint();
        std::uint64_t misses = cache.misses();
        for (int f = 1; f <= 15; ++f) {
            RenderScenes::zoomTo(*zoom, 1 + 0.6 * f / 15);
            paint();
        }
        EXPECT_EQ(cache.misses(), misses) << c.name << ": the tween rasterised art";
        EXPECT_FALSE(paint().empty()) << c.name << ": the settled art was not redrawn";
        EXPECT_GT(cache.misses(), misses) << c.name;
        int frames = 0, redrawn = 0;
        for (; cache.busy() && frames < 1000; ++frames) redrawn += paint().empty() ? 0 : 1;
        EXPECT_FALSE(cache.busy()) << c.name;
        EXPECT_EQ(redrawn, frames > 0 ? 1 : 0) << c.name << ": the settled art is redrawn once, all of it";
        // One frame makes the large rasters at once, the next tells them ready.
        EXPECT_EQ(frames > 2, c.inBands) << c.name << ": " << frames << " frames to make the rasters";
        cache.clear();  // so the full rendering below rasterises afresh
        expectSameAsFullRepaint();
        EXPECT_TRUE(ReferenceImage::matches("art-zoomed", *Screenshot::capture(*stage, kW, kH))) << c.name;
        EXPECT_TRUE(paint().empty()) << c.name;
    }
    cache.setRefinement(ArtCache::kRefineFrom, ArtCache::kRefinePixels);
}

// While the whole scene is dragged at the scale it settled on, every paint redraws the whole
// output; the bands of its sharp rasters are then made half as fast, so they take about twice
// the frames, and the art is as sharp once they are ready.
TEST_F(DamageTest, BandsBesideWholeRedrawsAreMadeHalfAsFast) {
    struct Case {
        const char* name;
        double dragBy;  // stage units a frame
        bool whole;     // every paint redraws the whole output
    };
    const Case cases[] = {{"at rest", 0, false}, {"dragged", 1, true}};
    ArtCache& cache = ArtCache::shared();
    int framesAtRest = 0;
    for (const Case& c : cases) {
        cache.clear();
        cache.setRefinement(1, 3000);
        stage = std::make_shared<Stage>();
        compositor = Compositor();
        auto zoom = RenderScenes::zoomable(*stage);
        auto wall = std::make_shared<Shape>();  // behind the art, as large as the stage
        wall->graphics().beginFill(0xE8E0FF);
        wall->graphics().drawRect(0, 0, Stage::kWidth, Stage::kHeight);
        zoom->addChildAt(wall, 0);
        paint();
        for (int f = 1; f <= 15; ++f) {
            RenderScenes::zoomTo(*zoom, 1 + 0.6 * f / 15);
            paint();
        }
        int frames = 0;
        for (; (frames == 0 || cache.busy()) && frames < 1000; ++frames) {
            zoom->setX(zoom->x() - c.dragBy);
            std::vector<Rect> drawn = paint();
            if (c.whole) {
                EXPECT_EQ(drawn, (std::vector<Rect>{{0, 0, kW, kH}})) << c.name << ", frame " << frames;
            }
        }
        EXPECT_FALSE(cache.busy()) << c.name;
        if (c.whole) {
            EXPECT_GE(frames, framesAtRest * 3 / 2) << c.name;
        } else {
            framesAtRest = frames;
        }
        zoom->setX(zoom->x() - c.dragBy);
        paint();
        cache.clear();  // so the full rendering below rasterises afresh
        expectSameAsFullRepaint();
    }
    cache.setRefinement(ArtCache::kRefineFrom, ArtCache::kRefinePixels);
}

// A redraw of part of a turned pan (something small passing over it, the pan turning)
// draws the part of the shared layer it shows as a full repaint would.
TEST_F(DamageTest, TurnedArtRedrawnInPartMatchesAFullRepaint) {
    RenderScenes::tint(*stage);
    auto pan = std::make_shared<Sprite>();
    pan->setPosition(640, 384);
    pan->setScaleX(4);
    pan->setScaleY(4);
    stage->addChild(pan);
    for (const char* id : {"ball", "star"}) {
        auto piece = std::make_shared<SvgArt>(RenderScenes::fixture(), id);
        piece->setRotation(20);
        pan->addChild(piece);
    }
    auto crumb = std::make_shared<Shape>();
    crumb->graphics().beginFill(0x202020);
    crumb->graphics().drawRect(0, 0, 12, 12);
    crumb->setPosition(600, 300);
    stage->addChild(crumb);
    // The pieces are large: drawn first over the tint scene's smaller rasters of the same art
    // while theirs are made over the next frames.
    paint();
    for (int f = 0; ArtCache::shared().busy() && f < 1000; ++f) paint();
    ASSERT_FALSE(ArtCache::shared().busy());
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        crumb->setPosition(600 + 25 * step, 300 + 10 * step);
        if (step % 2 == 0) {
            for (const auto& piece : pan->children()) piece->setRotation(20 + 7 * step);
        }
        paint();
        expectSameAsFullRepaint();
    }
}

TEST_F(DamageTest, NewSizeRedrawsEverything) {
    RenderScenes::tint(*stage);
    paint();
    std::vector<std::uint32_t> bigger(800 * 450);
    EXPECT_EQ(compositor.paint(*stage, bigger.data(), 800, 450, 800 * 4),
              (std::vector<Rect>{{0, 0, 800, 450}}));
}

}  // namespace
}  // namespace tov
