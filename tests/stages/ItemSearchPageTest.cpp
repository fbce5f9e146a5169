#include <gtest/gtest.h>

#include <tuple>

#include "StagePageFixture.h"
#include "platform/core/Stage.h"
#include "stages/ButtonMode.h"
#include "stages/ItemSearchBot.h"
#include "stages/StageBot.h"
#include "stages/UIGamePage1.h"

namespace tov::test {
namespace {

constexpr int kTipFrames = 30 * 7 + 10;

class ItemSearchTest : public StagePageTest<UIGamePage1> {
protected:
    void SetUp() override {
        open("UIGamePage1");
        bot = std::make_unique<ItemSearchBot>(harness, *page);
    }
    // The map slides away and the opening tip runs its course.
    void uncoverAndWait() {
        root->card().uncover();
        ASSERT_TRUE(bot->waitUntilPlayable(kTipFrames));
    }
    std::shared_ptr<MovieClip> room() const { return child("bgMc"); }
    Point corner(const char* name) const { return child(std::string("bgMc.") + name)->localToGlobal({0, 0}); }
    void expectStageCovered() const {
        EXPECT_LE(corner("rect1").x, 0);
        EXPECT_LE(corner("rect1").y, 0);
        EXPECT_GE(corner("rect2").x, Stage::kWidth);
        EXPECT_GE(corner("rect2").y, Stage::kHeight);
    }
    void zoomTo(double scale) {
        room()->setScaleX(scale);
        room()->setScaleY(scale);
    }

    std::unique_ptr<ItemSearchBot> bot;
};

TEST_F(ItemSearchTest, NothingReactsUntilTheTipHasShrunkAway) {
    // All through the tip, zoom presses and taps on things do nothing.
    bot->tapThing(1);
    EXPECT_EQ(page->foundCount(), 0);
    root->card().uncover();
    harness.advanceFrames(30 * 3);
    EXPECT_TRUE(child("bgMc.tsMc")->visible());
    for (int i = 0; i < 3; ++i) bot->press("addBtn");
    bot->tapThing(1);
    EXPECT_DOUBLE_EQ(room()->scaleY(), 1);
    EXPECT_EQ(page->foundCount(), 0);
    EXPECT_EQ(played("ClickSound"), 0u);
    EXPECT_FALSE(page->playable());

    ASSERT_TRUE(bot->waitUntilPlayable(kTipFrames));
    EXPECT_FALSE(child("bgMc.tsMc")->visible());
    bot->press("addBtn");
    EXPECT_NEAR(room()->scaleY(), 1.1, 1e-9);
    EXPECT_EQ(played("ClickSound"), 1u);
}

TEST_F(ItemSearchTest, UnderTheMapTheTipWaitsForTheMapToSlideAway) {
    // Opened as the root opens it: behind the map's cover.
    root->host(nullptr);
    root->card().setVisible(true);
    open("UIGamePage1");
    bot = std::make_unique<ItemSearchBot>(harness, *page);
    harness.advanceFrames(kTipFrames);
    EXPECT_FALSE(child("bgMc.tsMc")->visible());
    EXPECT_FALSE(page->playable());
    root->card().setVisible(false);
    root->card().uncover();
    harness.advanceFrames(5);
    EXPECT_TRUE(child("bgMc.tsMc")->visible());
    EXPECT_TRUE(bot->waitUntilPlayable(kTipFrames));
}

TEST_F(ItemSearchTest, OpenedWithNoMapCoveringItTheTipRunsAtOnceAndASecondUncoverChangesNothing) {
    EXPECT_TRUE(child("bgMc.tsMc")->visible());
    ASSERT_TRUE(bot->waitUntilPlayable(kTipFrames));
    root->card().uncover();
    harness.advanceFrames(2);
    EXPECT_FALSE(child("bgMc.tsMc")->visible());
    EXPECT_TRUE(page->playable());
}

TEST_F(ItemSearchTest, ThingSevenTappedWithTheTrayOnPageOneTurnsTheTrayAndEmptiesItsSlot) {
    uncoverAndWait();
    ASSERT_EQ(child("bsMc")->currentFrame(), 1);
    ASSERT_TRUE(bot->tapThing(7));
    EXPECT_EQ(child("bsMc")->currentFrame(), 2);
    EXPECT_FALSE(child("bsMc.bs_7")->visible());
    EXPECT_TRUE(child("bsMc.bs_6")->visible());
    EXPECT_FALSE(child("bgMc.things_7")->visible());
    EXPECT_FALSE(child("things1_7")->visible());
    EXPECT_EQ(page->bsArr()[7], 1);
    EXPECT_EQ(played("GoodSound"), 1u);
}

TEST_F(ItemSearchTest, TheTrayPageKeepsFoundSlotsHiddenAcrossPageTurns) {
    uncoverAndWait();
    ASSERT_TRUE(bot->tapThing(2));
    bot->press("houBtn");
    EXPECT_EQ(child("bsMc")->currentFrame(), 2);
    bot->press("prevBtn");
    EXPECT_EQ(child("bsMc")->currentFrame(), 1);
    EXPECT_FALSE(child("bsMc.bs_2")->visible());
    EXPECT_TRUE(child("bsMc.bs_1")->visible());
}

// Zoom: the scale the picture had, the button, how often it is pressed, the scale after.
using Zoom = std::tuple<double, const char*, int, double>;
class ItemSearchZoom : public ItemSearchTest, public ::testing::WithParamInterface<Zoom> {};

TEST_P(ItemSearchZoom, StaysWithinItsLimits) {
    auto [from, button, presses, to] = GetParam();
    uncoverAndWait();
    zoomTo(from);
    for (int i = 0; i < presses; ++i) ASSERT_TRUE(bot->press(button));
    EXPECT_NEAR(room()->scaleX(), to, 1e-9);
    EXPECT_NEAR(room()->scaleY(), to, 1e-9);
    if (std::string(button) == "jianBtn") {
        EXPECT_DOUBLE_EQ(room()->x(), UIGamePage1::kHomeX);
        EXPECT_DOUBLE_EQ(room()->y(), UIGamePage1::kHomeY);
    }
    expectStageCovered();
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemSearchZoom,
                         ::testing::Values(Zoom{1.5, "addBtn", 1, 1.6}, Zoom{1.6, "addBtn", 1, 1.6},
                                           Zoom{1, "addBtn", 12, 1.6}, Zoom{1.05, "jianBtn", 1, 1},
                                           Zoom{1.6, "jianBtn", 1, 1.5}, Zoom{1.3, "jianBtn", 12, 1}));

// Drags by (dx, dy) at a scale: the picture never uncovers the stage's edge.
using Drag = std::tuple<double, double, double>;
class ItemSearchDrag : public ItemSearchTest, public ::testing::WithParamInterface<Drag> {};

TEST_P(ItemSearchDrag, NeverUncoversTheStage) {
    auto [scale, dx, dy] = GetParam();
    uncoverAndWait();
    zoomTo(scale);
    ASSERT_TRUE(bot->dragPicture(dx, dy, 6));
    expectStageCovered();
    EXPECT_FALSE(page->dragging());
}

INSTANTIATE_TEST_SUITE_P(BeyondEveryEdge, ItemSearchDrag,
                         ::testing::Values(Drag{1, 2000, 0}, Drag{1, -2000, 0}, Drag{1, 0, 2000},
                                           Drag{1, 0, -2000}, Drag{1.6, 3000, 3000}, Drag{1.6, -3000, -3000},
                                           Drag{1.6, -3000, 3000}, Drag{1.3, 500, -500}));

TEST_F(ItemSearchTest, ADragThatWouldUncoverTheLeftEdgeKeepsXAndStillMovesY) {
    uncoverAndWait();
    zoomTo(1.4);
    ASSERT_TRUE(bot->dragPicture(0, -100, 4));  // up, within the picture
    double y = room()->y();
    ASSERT_LT(y, 0);
    ASSERT_TRUE(bot->dragPicture(80, 40, 1));  // right would show the left edge; down is fine
    EXPECT_DOUBLE_EQ(room()->x(), UIGamePage1::kHomeX);
    EXPECT_DOUBLE_EQ(room()->y(), y + 40);
}

TEST_F(ItemSearchTest, AfterTheLastThingThePictureIsResetAndFrozenAndALateHintDoesNothing) {
    uncoverAndWait();
    zoomTo(1.3);
    ASSERT_TRUE(bot->dragPicture(-100, -100, 3));
    ASSERT_TRUE(bot->findAll());
    EXPECT_DOUBLE_EQ(room()->scaleY(), 1);
    EXPECT_DOUBLE_EQ(room()->x(), UIGamePage1::kHomeX);
    EXPECT_DOUBLE_EQ(room()->y(), UIGamePage1::kHomeY);
    EXPECT_FALSE(child("addBtn")->visible());
    EXPECT_FALSE(child("jianBtn")->visible());
    EXPECT_TRUE(child("nextBtn")->visible());
    EXPECT_EQ(played("GoodSound"), 12u);

    // The picture no longer takes the pointer: a drag on it moves nothing.
    harness.pointerMove(640, 300);
    harness.pointerDown(640, 300);
    harness.drag(400, 200, 4);
    harness.pointerUp(400, 200);
    EXPECT_DOUBLE_EQ(room()->x(), UIGamePage1::kHomeX);
    EXPECT_FALSE(page->dragging());

    harness.advanceMs(UIGamePage1::kHintMs + 1000);
    for (int n = 1; n <= UIGamePage1::kThings; ++n)
        EXPECT_TRUE(child("bgMc.things_" + std::to_string(n))->filters().empty()) << n;

    tapAt("nextBtn");
    EXPECT_EQ(root->card().lastCall(), "work(\"game2\", 2, 4)");
    tapAt("nextBtn");
    EXPECT_EQ(root->card().handovers().size(), 1u);
}

TEST_F(ItemSearchTest, TheHintLightsTheFirstThingStillHiddenUntilThePointerLeavesIt) {
    uncoverAndWait();
    ASSERT_TRUE(bot->tapThing(1));
    harness.advanceMs(UIGamePage1::kHintMs - 100);
    EXPECT_TRUE(child("bgMc.things_2")->filters().empty());
    harness.advanceMs(200);
    EXPECT_EQ(child("bgMc.things_2")->filters(), std::vector<GlowFilter>{ButtonMode::kGlow});
    EXPECT_TRUE(child("bgMc.things_3")->filters().empty());
    // No new hint until the next find.
    harness.advanceMs(UIGamePage1::kHintMs * 2);
    Point on = harness.centreOf(*child("bgMc.things_2"));
    harness.pointerMove(on.x, on.y);
    harness.pointerMove(5, 5);
    EXPECT_TRUE(child("bgMc.things_2")->filters().empty());
}

TEST_F(ItemSearchTest, TapsOnFoundThingsAndOnTheTrayDuringItsPageTurnCountNothing) {
    uncoverAndWait();
    Point first = harness.centreOf(*child("bgMc.things_3"));
    ASSERT_TRUE(bot->tapThing(3));
    harness.tap(first.x, first.y);  // where the found thing was
    harness.advanceFrames(1);
    bot->press("houBtn");
    tapAt("bsMc.bs_8");
    tapAt("bsMc");
    bot->press("prevBtn");
    tapAt("bsMc.bs_1");
    EXPECT_EQ(page->foundCount(), 1);
    EXPECT_EQ(played("GoodSound"), 1u);
    // Every press, on buttons or not, clicks.
    EXPECT_EQ(played("ClickSound"), 7u);
}

TEST_F(ItemSearchTest, BalloonsPopWhenPressed) {
    uncoverAndWait();
    ASSERT_TRUE(StageBot::shown(*child("bgMc.t_1")));
    Point body = child("bgMc.t_1")->localToGlobal({0, 0});
    harness.tap(body.x, body.y);
    EXPECT_FALSE(child("bgMc.t_1")->visible());
    EXPECT_FALSE(child("bgMc.t_1")->mouseEnabled());
}

TEST_F(ItemSearchTest, APageGoneBeforeTheMapUncoversOrItsHintFallsDueIsLeftAlone) {
    root->host(nullptr);
    page.reset();
    root->card().uncover();
    harness.advanceFrames(kTipFrames);
    EXPECT_TRUE(root->card().handovers().empty());

    open("UIGamePage1");
    bot = std::make_unique<ItemSearchBot>(harness, *page);
    uncoverAndWait();
    root->host(nullptr);
    page.reset();
    harness.advanceMs(UIGamePage1::kHintMs * 2);
    EXPECT_TRUE(root->card().handovers().empty());
}

TEST_F(ItemSearchTest, APageTakenOffMidDragStopsFollowingThePointer) {
    uncoverAndWait();
    zoomTo(1.5);
    Point from{640, 300};
    ASSERT_EQ(harness.runtime().pointerTarget(from.x, from.y), room().get());
    harness.pointerMove(from.x, from.y);
    harness.pointerDown(from.x, from.y);
    harness.drag(600, 280, 2);
    ASSERT_TRUE(page->dragging());
    double x = room()->x();
    root->host(nullptr);
    EXPECT_FALSE(page->dragging());
    harness.drag(300, 100, 3);
    EXPECT_DOUBLE_EQ(room()->x(), x);
}

}  // namespace
}  // namespace tov::test
