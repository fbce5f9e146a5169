#include <gtest/gtest.h>

#include <vector>

#include "platform/core/KeyboardEvent.h"
#include "platform/library/AssetPaths.h"
#include "platform/render/ArtCache.h"
#include "platform/render/Compositor.h"
#include "platform/render/Screenshot.h"
#include "stages/StageCurtain.h"
#include "stages/TranstionEvent.h"
#include "stages/UIStartPage.h"
#include "tests/app/RootFixture.h"

namespace tov {
namespace {

// The stage map on the game's root, with no ads (the root made without its start-up) and a
// curtain that counts its starts into countPlay as the loading curtain does, noting whether an
// interstitial would be asked for (an even count past the start screen).
class StageMapTest : public testing::RootFixture {
protected:
    struct Curtain : StageCurtain {
        RootScene* root = nullptr;
        std::vector<int> adStages;  // the stages whose start would ask for an interstitial
        int starts = 0;
        int mids = 0;
        void start(const std::string&) override {
            ++starts;
            ++root->countPlay;
            if (root->countPlay % 2 == 0 && root->currentFrame() > RootScene::kStartFrame)
                adStages.push_back(root->map().handovers().back().stage);
        }
        void midComplete() override { ++mids; }
    };

    RootScene& open() {
        RootScene& root = make();
        curtain.root = &root;
        root.map().setCurtain(&curtain);
        root.map().addEventListener(TranstionEvent::FULL_OUT, [this](Event&) { ++fullOuts; });
        root.gotoScreen(RootScene::kStart);
        return root;
    }
    // Every tile's frame, t1 first.
    std::vector<int> looks() const {
        std::vector<int> frames;
        for (int n = 1; n <= UITransitionPage::kTiles; ++n)
            frames.push_back(game->map().tile(n)->currentFrame());
        return frames;
    }
    void settle() { h.advanceMs(1500); }
    void playStage(const char* label, int stage) {
        game->map().work(label, 2, stage);
        settle();
        tapTile();
        settle();
    }

    Curtain curtain;
    int fullOuts = 0;
};

TEST_F(StageMapTest, PlayOpensTheFirstMapOnPageZeroWithTheSalonWaiting) {
    RootScene& root = open();
    auto* page = dynamic_cast<UIStartPage*>(root.screen().get());
    ASSERT_NE(page, nullptr);
    page->play();
    page->play();
    UITransitionPage& map = root.map();
    EXPECT_EQ(map.handovers(), (std::vector<StageHandover>{{"hairsalon", 2, 1}})) << "once per visit";
    EXPECT_EQ(looks(), (std::vector<int>{3, 2, 2, 2, 2}));
    EXPECT_EQ(root.chh(), 0);
    EXPECT_EQ(map.tile(1)->x(), -170);
    EXPECT_EQ(map.tile(2)->x(), 220);
    EXPECT_EQ(map.tile(3)->x(), UITransitionPage::kToComeX);
    EXPECT_TRUE(map.getChildByName("arr1")->visible());
    EXPECT_FALSE(map.getChildByName("arr2")->visible());
    EXPECT_EQ(map.y(), UITransitionPage::kRestY);
    EXPECT_EQ(curtain.starts, 0) << "stage 1 starts no curtain";
    EXPECT_EQ(map.waitingStage(), 1);
}

// The map for each stage opened as if the stages before had been played.
struct MapCase {
    const char* label;
    int page;
    std::vector<int> looks;
};

class StageMapPageTest : public StageMapTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(StageMapPageTest, ShowsTheStagesTileWaitingOnItsPage) {
    RootScene& root = make();
    ASSERT_TRUE(root.openStage(GetParam().label));
    settle();
    EXPECT_EQ(root.currentLabel(), GetParam().label);
    EXPECT_EQ(looks(), GetParam().looks);
    EXPECT_EQ(root.chh(), GetParam().page);
    MovieClip* waiting = root.map().tile(root.map().waitingStage());
    ASSERT_NE(waiting, nullptr);
    EXPECT_GT(waiting->x(), -400) << "the waiting tile is on the page in view";
    EXPECT_LT(waiting->x(), 400);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageMapPageTest,
                         ::testing::Values(MapCase{"hairsalon", 0, {3, 2, 2, 2, 2}},
                                           MapCase{"cooking", 0, {1, 3, 2, 2, 2}},
                                           MapCase{"game1", 1, {1, 1, 3, 2, 2}},
                                           MapCase{"game2", 1, {1, 1, 1, 3, 2}},
                                           MapCase{"game3", 2, {1, 1, 1, 1, 3}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StageMapTest, InterstitialsComeAtStagesTwoAndFourThenThreeAndFiveAfterAReplay) {
    RootScene& root = open();
    const std::pair<const char*, int> stages[] = {
        {"hairsalon", 1}, {"cooking", 2}, {"game1", 3}, {"game2", 4}, {"game3", 5}};
    for (int run = 0; run < 3; ++run) {
        for (auto [label, stage] : stages) playStage(label, stage);
        root.map().work(RootScene::kShow, 1, 1);
        settle();
        settle();
        root.map().work(RootScene::kStart, 1, 1);
        settle();
        settle();
    }
    EXPECT_EQ(curtain.adStages, (std::vector<int>{2, 4, 3, 5, 2, 4}));
    EXPECT_EQ(curtain.starts, 12);
    EXPECT_EQ(curtain.mids, 12) << "each curtain is told once its map has gone";
    // After a replay the map starts again from page 0 with every tile but the first locked.
    root.map().work("hairsalon", 2, 1);
    EXPECT_EQ(looks(), (std::vector<int>{3, 2, 2, 2, 2}));
    EXPECT_EQ(root.chh(), 0);
    EXPECT_EQ(root.map().tile(1)->x(), -170);
}

// A hand-over through the map lets go of the art of the stage gone, and the art on stage across
// it (the map, the music toggle) keeps what it parsed; the next stage's art is parsed when drawn.
TEST_F(StageMapTest, AHandOverLetsGoOfTheArtOfTheStageGone) {
    struct KeptLibrary {
        std::shared_ptr<Library> library = Library::shared();
        ~KeptLibrary() { Library::setShared(library); }
    } installed;
    const AssetPaths paths = AssetPaths::game();
    auto files = std::make_shared<ArtFiles>(paths.art);
    Library::setShared(Library::load(paths.library, files).library);
    ASSERT_TRUE(Library::shared());
    const auto parsed = [&](const char* file) { return files->get(file)->parsed(); };
    // The music toggle, on stage on every screen after the start.
    const SvgDocument& toggle = *files->get("kit/ui.svg");

    RootScene& root = open();
    playStage("hairsalon", 1);
    ASSERT_EQ(root.currentLabel(), "hairsalon");
    Screenshot::capture(h.stage(), 320, 192);
    EXPECT_TRUE(parsed("salon/background.svg"));
    EXPECT_FALSE(parsed("kitchen/background.svg"));
    auto toggleRaster = ArtCache::shared().get(toggle, "kit_music_on", 1, 1);
    ASSERT_TRUE(toggleRaster);

    playStage("cooking", 2);
    ASSERT_EQ(root.currentLabel(), "cooking");
    EXPECT_FALSE(parsed("salon/background.svg"));
    EXPECT_FALSE(parsed("salon/figure.svg"));
    EXPECT_EQ(ArtCache::shared().nearest(toggle, "kit_music_on", 1, 1).raster, toggleRaster)
        << "art on stage across the hand-over keeps its rasters";
    Screenshot::capture(h.stage(), 320, 192);
    EXPECT_TRUE(parsed("kitchen/background.svg"));
}

TEST_F(StageMapTest, TheArrowsPageAndStopAtTheEnds) {
    RootScene& root = open();
    root.map().work("hairsalon", 2, 1);
    const int pages[] = {1, 2, 2};
    for (int expected : pages) {
        root.map().forward();
        EXPECT_EQ(root.chh(), expected);
    }
    h.advanceMs(800);
    EXPECT_EQ(root.map().tile(5)->x(), 20);
    EXPECT_FALSE(root.map().getChildByName("arr1")->visible());
    for (int expected : {1, 0, 0}) {
        root.map().back();
        EXPECT_EQ(root.chh(), expected);
    }
    h.advanceMs(800);
    EXPECT_EQ(root.map().tile(1)->x(), -170);
    EXPECT_EQ(root.map().tile(5)->x(), UITransitionPage::kToComeX);
}

TEST_F(StageMapTest, TapsDuringTheSlideAndOnLockedTilesChangeNothing) {
    RootScene& root = open();
    root.map().work("cooking", 2, 2);
    MovieClip* locked = root.map().tile(1);
    h.tap(h.centreOf(*locked).x, h.centreOf(*locked).y);
    h.advanceMs(500);
    EXPECT_TRUE(root.map().covering()) << "a played tile does not open the stage";
    tapTile();
    const Point at = h.centreOf(*root.map().tile(2));
    h.tap(at.x, at.y);
    h.advanceFrames(5);
    h.tap(at.x, at.y);
    root.map().forward();
    settle();
    EXPECT_FALSE(root.map().covering());
    EXPECT_FALSE(root.map().visible());
    EXPECT_EQ(fullOuts, 1);
    EXPECT_EQ(curtain.mids, 1);
}

// Until the leave dialog is on the root, Back and Menu reach nobody: they must not disturb the map.
TEST_F(StageMapTest, BackPressedRepeatedlyWhileTheMapWaitsLeavesItWaiting) {
    RootScene& root = open();
    root.map().work("cooking", 2, 2);
    for (int i = 0; i < 5; ++i) {
        h.key(Keyboard::BACK);
        h.key(Keyboard::ESCAPE);
        h.advanceFrames(2);
    }
    EXPECT_EQ(root.map().waitingStage(), 2);
    EXPECT_EQ(root.currentLabel(), "cooking");
    tapTile();
    settle();
    EXPECT_EQ(fullOuts, 1);
}

TEST_F(StageMapTest, ThePlainCurtainLeavesByItselfAfterOnePlusOneSeconds) {
    RootScene& root = open();
    root.map().work(RootScene::kShow, 1, 1);
    EXPECT_EQ(root.map().currentFrame(), 1);
    EXPECT_EQ(root.map().waitingStage(), 0) << "no tiles, no tap";
    h.advanceMs(1900);
    EXPECT_EQ(fullOuts, 0);
    h.advanceMs(200);
    EXPECT_EQ(fullOuts, 1);
    EXPECT_EQ(curtain.starts, 0);
}

// The map warmed while a stage ends (asked for then, or by the stage's entry under the cover,
// which warms it once the cover has gone) is drawn at the hand-over from rasters made ahead: the
// frame that covers rasterises nothing (the stage under the cover is hidden); not warmed, it
// rasterises the map there.
TEST_F(StageMapTest, TheMapWarmedAheadIsDrawnAtTheHandOverWithoutRasterising) {
    enum class Asked { AtTheEnd, UnderTheCover, Never };
    for (Asked asked : {Asked::AtTheEnd, Asked::UnderTheCover, Asked::Never}) {
        const std::string name = asked == Asked::AtTheEnd ? "at the end"
                                 : asked == Asked::Never  ? "never"
                                                          : "covered";
        RootScene& root = open();
        ArtCache& cache = ArtCache::shared();
        constexpr int kW = 640, kH = 384;
        std::vector<std::uint32_t> pixels(kW * kH);
        Compositor compositor(cache);
        const auto paint = [&] { compositor.paint(h.stage(), pixels.data(), kW, kH, kW * 4); };
        root.map().work("hairsalon", 2, 1);
        settle();
        paint();
        cache.clear();  // the map's rasters evicted by the stage's
        if (asked == Asked::UnderTheCover) root.map().comingSoon(2, 2);
        tapTile();
        settle();
        ASSERT_FALSE(root.map().covering()) << name;
        if (asked == Asked::AtTheEnd) root.map().comingSoon(2, 2);
        paint();
        for (int frames = 0; cache.warming() > 0 && frames < 600; ++frames) paint();
        EXPECT_EQ(cache.warming(), 0u) << name;
        const std::uint64_t misses = cache.misses();
        root.map().work("cooking", 2, 2);
        paint();
        EXPECT_EQ(cache.misses() == misses, asked != Asked::Never) << name;
        h.stage().removeChild(game.get());
        game.reset();
    }
}

// While the cover rests over the whole stage, what lies under it is hidden (the cover is opaque:
// the stage looks the same with it shown) and shown again as the cover starts to slide away, by
// a tap on the map or by itself from the plain curtain; a hand-over during the cover leaves
// nothing hidden.
struct CoverCase {
    const char* name;
    int frame;
    bool replaced;  // by a second hand-over during the cover
};

class StageMapCoverTest : public StageMapTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(StageMapCoverTest, WhatTheCoverHidesIsShownAgainAsItSlides) {
    const CoverCase& c = GetParam();
    RootScene& root = open();
    UITransitionPage& map = root.map();
    if (c.replaced) map.work("cooking", 2, 2);
    map.work(c.frame == 2 ? "cooking" : RootScene::kShow, c.frame, c.frame == 2 ? 2 : 1);
    h.advanceFrames(2);
    ASSERT_TRUE(root.screen());
    DisplayObject* screens = root.screen()->parent();
    ASSERT_NE(screens, nullptr);
    EXPECT_FALSE(screens->visible()) << "hidden under the cover at rest";
    auto covered = Screenshot::capture(h.stage(), 320, 192);
    screens->setVisible(true);
    auto seenThrough = Screenshot::capture(h.stage(), 320, 192);
    screens->setVisible(false);
    int differing = 0;
    for (int y = 0; y < covered->height(); ++y)
        for (int x = 0; x < covered->width(); ++x)
            differing += covered->getPixel32(x, y) != seenThrough->getPixel32(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "the cover hides all of it";
    if (c.frame == 2) tapTile();
    for (int frames = 0; map.y() == UITransitionPage::kRestY && frames < 200; ++frames) h.advanceFrames(1);
    ASSERT_LT(map.y(), UITransitionPage::kRestY) << "the cover slides";
    EXPECT_TRUE(screens->visible()) << "shown from the slide's first frame";
    settle();
    EXPECT_TRUE(screens->visible());
    EXPECT_FALSE(map.visible());
    EXPECT_EQ(fullOuts, 1);
}

INSTANTIATE_TEST_SUITE_P(Covers, StageMapCoverTest,
                         ::testing::Values(CoverCase{"map", 2, false}, CoverCase{"curtain", 1, false},
                                           CoverCase{"replaced", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tov
