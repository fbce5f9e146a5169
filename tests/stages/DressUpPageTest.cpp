/*
 * Taps the category buttons and options of the dress-up page and checks that the working record
 * GameData::TPL_DATA and the pictures on the scene's layers stay in step. choose() does the
 * tapping, and look() reads the scene back in the shape of a record, so the two can be compared
 * directly. GameData::recordDatas holds the default look that opening the page and the reset
 * button return to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DressUpFixture.h"
#include "stages/DressUpScene.h"
#include "stages/UIGamePage3.h"

namespace tov {
namespace {

class DressUpPageTest : public test::DressUpFixture<UIGamePage3> {
protected:
    void SetUp() override { openOnScene(UIGamePage3::kLinkage); }

    // Opens the option's category and taps the option.
    void choose(int layer, int picture) {
        // The category has to be open before its option can be found in the panel, so each call
        // makes two presses.
        tapAt("btnMc.bs_" + std::to_string(layer));
        tapAt("p.p_" + std::to_string(layer) + "_" + std::to_string(picture));
    }
    // Layers count from 1, so entry 0 is a filler that matches the record's own entry 0. A hidden
    // layer reads as 0.
    std::vector<int> look() const {
        std::vector<int> pictures{0};
        for (int i = 1; i <= DressUpScene::kLayers; ++i) pictures.push_back(shown("g" + std::to_string(i)));
        return pictures;
    }
};

TEST_F(DressUpPageTest, EveryVisitStartsFromTheDefaultLook) {
    EXPECT_EQ(look(), GameData::recordDatas);
    // An earlier play-through left other choices, in the record and on the scene.
    GameData::TPL_DATA = {0, 2, 3, 4, 1, 2, 3, 4, 1};
    DressUpScene::apply(*scene, GameData::TPL_DATA);
    // Makes sure the old look is really on the scene, or the second opening would have nothing to
    // clear.
    ASSERT_EQ(look(), GameData::TPL_DATA);
    open(UIGamePage3::kLinkage);
    EXPECT_EQ(GameData::TPL_DATA, GameData::recordDatas);
    EXPECT_EQ(look(), GameData::recordDatas);
    // The front hair g3n has no entry of its own in the record, so look() does not cover it.
    EXPECT_EQ(shown("g3n"), 1);
    EXPECT_EQ(page->currentFrame(), 1);
}

// The taps run in order and one layer is checked after the last. The text in `what` has spaces,
// which test names do not allow, so the cases are named by index.
struct TapCase {
    const char* what;
    std::vector<std::pair<int, int>> taps;  // (layer, picture)
    int layer;
    int entry;  // the record's entry and the picture shown after the taps
};

class OptionTapTest : public DressUpPageTest, public ::testing::WithParamInterface<TapCase> {};

// Tapping the picture already worn takes the layer back to its default. Layer 5 defaults to 0, so
// picture 3 twice goes 3, then 0; layer 2 defaults to 1, so picture 4 twice goes 4, then 1.
TEST_P(OptionTapTest, PutsThePictureInOrTakesTheLayerBackToItsDefault) {
    for (auto [layer, picture] : GetParam().taps) choose(layer, picture);
    const int layer = GetParam().layer;
    EXPECT_EQ(GameData::TPL_DATA[static_cast<std::size_t>(layer)], GetParam().entry);
    EXPECT_EQ(shown("g" + std::to_string(layer)), GetParam().entry);
    EXPECT_EQ(shown("g3n"), shown("g3"));
    // frameNum is the category opened last.
    EXPECT_EQ(page->frameNum, GetParam().taps.back().first);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionTapTest,
    ::testing::Values(TapCase{"an empty layer takes the picture", {{5, 3}}, 5, 3},
                      TapCase{"layer 5 picture 3 twice is empty again", {{5, 3}, {5, 3}}, 5, 0},
                      TapCase{"layer 2 picture 4 once", {{2, 4}}, 2, 4},
                      TapCase{"layer 2 picture 4 twice is picture 1 again", {{2, 4}, {2, 4}}, 2, 1},
                      TapCase{"the default picture tapped stays", {{1, 1}}, 1, 1},
                      TapCase{"another picture replaces the first", {{8, 2}, {8, 4}}, 8, 4},
                      TapCase{"the hair changes in front too", {{3, 4}}, 3, 4},
                      TapCase{"the hair back to its default in front too", {{3, 2}, {3, 2}}, 3, 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DressUpPageTest, TheHairInFrontAlwaysShowsWhatTheHairBehindShows) {
    for (int picture = 1; picture <= 4; ++picture) {
        choose(3, picture);
        EXPECT_EQ(shown("g3n"), shown("g3")) << picture;
        // shown() reports 0 for a hidden layer whatever its frame, so the frames are compared
        // directly too.
        EXPECT_EQ(layer("g3n")->currentFrame(), layer("g3")->currentFrame()) << picture;
    }
    // Taps cannot empty layer 3, whose default is picture 1, so a record with 0 there is applied
    // by hand.
    DressUpScene::apply(*scene, {0, 1, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(shown("g3"), 0);
    EXPECT_EQ(shown("g3n"), 0);
}

TEST_F(DressUpPageTest, ResetBringsBackTheDefaultLookAndKeepsTheCategory) {
    choose(1, 3);
    choose(4, 2);
    choose(6, 2);
    tapAt("btnMc.resetBtn");
    EXPECT_EQ(GameData::TPL_DATA, GameData::recordDatas);
    EXPECT_EQ(look(), GameData::recordDatas);
    EXPECT_EQ(page->frameNum, 6);
    EXPECT_EQ(page->currentFrame(), 6);
    EXPECT_TRUE(page->getDescendant<MovieClip>("p.p_6_1"));
    // The defaults are untouched by the choices made on the working record.
    choose(2, 3);
    // The numbers are written out because a comparison with recordDatas itself would not notice a
    // changed default.
    EXPECT_EQ(GameData::recordDatas, (GameData::Record{0, 1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST_F(DressUpPageTest, EveryPressClicksAndTheLullabyStopsOnlyWithTheShowButton) {
    EXPECT_EQ(played("SleepSound"), 1u);
    // The lullaby is the first sound event, with a repeat count high enough to keep it going while
    // the page is in use.
    EXPECT_EQ(backend.events().front().plays, 10000);
    choose(7, 1);             // two presses
    tapAt("btnMc.resetBtn");  // three
    harness.tap(994, 112);    // the panel's edge: a press on the page that starts nothing
    harness.advanceFrames(1);
    EXPECT_EQ(played("ClickSound"), 4u);
    EXPECT_EQ(stopped("SleepSound"), 0u);
    EXPECT_TRUE(root->card().handovers().empty());

    tapAt("btnMc.showBtn");
    EXPECT_EQ(played("ClickSound"), 5u);
    EXPECT_EQ(stopped("SleepSound"), 1u);
    EXPECT_EQ(root->card().handovers(), (std::vector<NextStageCard::Handover>{{"show", 1, 1}}));
}

TEST_F(DressUpPageTest, TheMoreGamesButtonAsksTheRootForItsPanel) {
    tapAt("btnMc.moreBtn");
    EXPECT_EQ(root->moreGamesRequests(), 1);
    EXPECT_EQ(look(), GameData::recordDatas);
}

TEST_F(DressUpPageTest, PressesUnderTheCurtainToTheShowPageChangeNothing) {
    choose(5, 2);
    tapAt("btnMc.showBtn");
    const GameData::Record chosen = GameData::TPL_DATA;
    const std::size_t clicks = played("ClickSound");
    // Under the card that covers the screen, and with the card out of the way.
    tapAt("btnMc.resetBtn");
    // With the card hidden the taps can reach the buttons, so it has to be the page itself that
    // refuses them.
    root->card().setVisible(false);
    choose(5, 2);
    tapAt("btnMc.resetBtn");
    tapAt("btnMc.showBtn");
    EXPECT_EQ(GameData::TPL_DATA, chosen);
    EXPECT_EQ(shown("g5"), 2);
    EXPECT_EQ(played("ClickSound"), clicks);
    EXPECT_EQ(root->card().handovers().size(), 1u);
    // The log line shows that a press did arrive and was turned down.
    EXPECT_TRUE(harness.log().contains("[Dress-up] press ignored"));
}

}  // namespace
}  // namespace tov
