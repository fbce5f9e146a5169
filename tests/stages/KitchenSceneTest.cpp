#include <gmock/gmock.h>

#include <map>
#include <vector>

#include "KitchenSceneFixture.h"
#include "platform/core/Mouse.h"

namespace tov::test {
namespace {

// dragMc frames of pages 1 and 2, in the order they come into the hand.
const std::vector<int> kPageOneAndTwo{3, 4, 3, 5, 3, 6, 3, 7, 3, 8, 9, 10, 11, 12};

// Pages 1 and 2 played by the bot, with music on and off.
class KitchenPagesOneAndTwo : public KitchenSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KitchenPagesOneAndTwo, TheBotCutsFiveVegetablesAndMakesTheBatter) {
    const bool music = GetParam();
    root->setMusic(music);
    std::vector<int> taken;
    std::vector<std::string> taps;
    std::vector<std::size_t> cutsPerVegetable, praisePerVegetable;
    std::size_t cutsBefore = 0;
    std::vector<int> plate;
    bot->onTaken = [&](int held) {
        taken.push_back(held);
        cutsBefore = played("cut");
    };
    bot->onTapped = [&](const std::string& point) { taps.push_back(point); };
    bot->onDone = [&](int held) {
        if (held == 3) cutsPerVegetable.push_back(played("cut") - cutsBefore);
        if (held >= 4 && held <= 8) {
            plate.push_back(frameOf("panMc.platemc"));
            std::size_t before = played("correct");
            harness.advanceFrames(20);  // the praise comes 0.5 s after the drop
            praisePerVegetable.push_back(played("correct") - before);
        }
    };
    playUntil([&] { return frameOf("panMc") == 3; });

    EXPECT_EQ(taken, kPageOneAndTwo);
    EXPECT_EQ(taps, (std::vector<std::string>{"hit11", "hit12"}));
    EXPECT_EQ(plate, (std::vector<int>{1, 2, 3, 4, 5})) << "each vegetable joins the plate";
    EXPECT_EQ(frameOf("bowl11"), 4) << "the tea is poured";
    EXPECT_FALSE(Mouse::isHidden());
    EXPECT_THAT(harness.log().lines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("[Stages]"))));
    if (!music) {
        EXPECT_TRUE(backend.events().empty()) << "no sound at all with the music off";
        return;
    }
    EXPECT_EQ(cutsPerVegetable, (std::vector<std::size_t>{4, 4, 4, 1, 6}));
    EXPECT_EQ(praisePerVegetable, (std::vector<std::size_t>{1, 0, 1, 0, 1}));
    EXPECT_EQ(played("teapour"), 1u);
    EXPECT_FALSE(scene->sounds().teasoundChannel.isPlaying()) << "the bowl stops the tea sound";
}

INSTANTIATE_TEST_SUITE_P(Music, KitchenPagesOneAndTwo, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MusicOn" : "MusicOff"; });

TEST_F(KitchenSceneTest, PageOneOpensAfterOneAndAHalfSeconds) {
    EXPECT_EQ(clip("panMc")->currentFrameLabel(), "end");
    EXPECT_FALSE(clip("nextBtn")->visible());
    harness.advanceFrames(43);
    EXPECT_EQ(clip("panMc")->currentFrameLabel(), "end");
    harness.advanceFrames(3);
    EXPECT_EQ(frameOf("panMc"), 1);
    EXPECT_FALSE(clip("panMc.vegmc")->visible()) << "the vegetable comes in with a flash, later";
    ASSERT_TRUE(waitForOffer("knife01", 60));
    EXPECT_TRUE(clip("panMc.vegmc")->visible());
    EXPECT_EQ(guide(), 2);
    EXPECT_EQ(clip("panMc.platemc")->currentFrameLabel(), "end");
}

// Which stroke points a knife touches, one move each, and where that leaves the stroke.
struct StrokeCase {
    std::vector<std::string> points;
    int progress;     // starthit1 afterwards
    int cutsOnBoard;  // vegmc's frame afterwards, less 1
};

class KitchenStrokeOrder : public KitchenSceneTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(KitchenStrokeOrder, OnlyTheThreePointsInOrderCut) {
    takeOffered("knife01");
    for (const auto& point : GetParam().points) bot->moveHandToCentreOf("arrowMc." + point, 1);
    EXPECT_EQ(scene->starthit1, GetParam().progress);
    EXPECT_EQ(frameOf("panMc.vegmc") - 1, GetParam().cutsOnBoard);
}

INSTANTIATE_TEST_SUITE_P(
    Points, KitchenStrokeOrder,
    ::testing::Values(StrokeCase{{"hit3"}, 1, 0}, StrokeCase{{"hit2", "hit3"}, 1, 0},
                      StrokeCase{{"hit1", "hit3"}, 2, 0}, StrokeCase{{"hit2", "hit1", "hit2"}, 3, 0},
                      StrokeCase{{"hit1", "hit2", "hit3"}, 1, 1},
                      StrokeCase{{"hit1", "hit2", "hit3", "hit3", "hit3"}, 1, 1},
                      StrokeCase{{"hit1", "hit2", "hit3", "hit1", "hit2", "hit3"}, 1, 2}));

TEST_F(KitchenSceneTest, TheVegetableCanBeLiftedOnlyAfterItsLastStroke) {
    takeOffered("knife01");
    auto vegetable = clip("panMc.vegmc");
    auto cutOnce = [&] {
        for (const char* point : {"arrowMc.hit1", "arrowMc.hit2", "arrowMc.hit3"})
            bot->moveHandToCentreOf(point, 1);
    };
    for (int stroke = 1; stroke <= 3; ++stroke) {
        cutOnce();
        EXPECT_EQ(bot->offered(), nullptr) << "after stroke " << stroke;
    }
    // Over the vegetable and pressed, with the knife in hand: nothing is lifted.
    Point on = harness.centreOf(*vegetable);
    harness.pointerMove(on.x, on.y);
    harness.pointerDown(on.x, on.y);
    EXPECT_EQ(bot->held(), 3);
    bot->moveHandToCentreOf("arrowMc.hit1", 1);
    cutOnce();
    EXPECT_EQ(bot->held(), 1) << "the fourth stroke puts the knife away";
    EXPECT_EQ(frameOf("panMc.vegmc"), 5);
    harness.advanceFrames(19);
    EXPECT_EQ(bot->offered(), nullptr) << "the vegetable is offered 0.7 s after the last stroke";
    ASSERT_TRUE(waitForOffer("vegmc", 4));
    EXPECT_EQ(guide(), 7);
}

// The filled bowl is carried from the big bowl straight on to the tin beside it: a move that
// reaches both targets at once completes the first only.
TEST_F(KitchenSceneTest, AMoveThatFillsBowl13DoesNotAlsoEmptyIt) {
    playUntil([&] { return bot->held() == 11; });
    auto bowl = clip("arrowMc.hit");
    ASSERT_TRUE(bowl);
    Rect area = bowl->getBounds(&harness.stage());
    // The right edge of the big bowl's target, where the tin's target begins.
    Point edge{area.x + area.width - 8, area.y + area.height / 2};
    bot->moveHandTo(edge, 1);
    EXPECT_EQ(bot->held(), 12) << "the bowl is filled";
    EXPECT_EQ(guide(), 31);
    EXPECT_EQ(frameOf("panMc.bowl120"), 1) << "the same move does not also empty it";
    EXPECT_EQ(frameOf("panMc.bowlmc"), 212);
    bot->moveHandTo(edge, 1);
    EXPECT_EQ(bot->held(), 1) << "the next move there empties it into the tin";
    EXPECT_EQ(frameOf("panMc.bowl120"), 2);
    EXPECT_EQ(frameOf("bowl13"), 1);
}

TEST_F(KitchenSceneTest, PressesBeforeAnythingIsOfferedTakeNothing) {
    // Through the opening of page 1: the zooms and the flash of the vegetable.
    for (int frame = 0; frame < 90 && !bot->offered(); ++frame) {
        for (const char* name : {"panMc.knife01", "panMc.vegmc", "panMc.platemc", "bowl11", "bowl13"}) {
            auto c = clip(name);
            if (!c || !c->visible()) continue;
            Point p = harness.centreOf(*c);
            harness.pointerMove(p.x, p.y);
            harness.pointerDown(p.x, p.y);
            harness.pointerUp(p.x, p.y);
        }
        EXPECT_EQ(bot->held(), 1) << "frame " << frame;
        harness.advanceFrames(1);
    }
    ASSERT_TRUE(waitForOffer("knife01", 10));
    EXPECT_EQ(played("magicsud"), 1u) << "the knife is offered once";
    takeOffered("knife01");
    EXPECT_EQ(bot->held(), 3);
}

TEST_F(KitchenSceneTest, TheHeldObjectSurvivesStrayPointerEvents) {
    playUntil([&] { return bot->held() == 9; });  // the tea jug
    Point jugPlace = harness.centreOf(*clip("bowl11"));
    // Released away from every target, off the stage, pressed again on other things.
    for (Point p : {Point{20, 740}, Point{-400, -300}, Point{5000, 300}, jugPlace}) {
        harness.pointerMove(p.x, p.y);
        harness.pointerUp(p.x, p.y);
        harness.pointerDown(p.x, p.y);
        harness.advanceFrames(1);
        EXPECT_EQ(bot->held(), 9) << p.x << "," << p.y;
        EXPECT_TRUE(Mouse::isHidden());
    }
    harness.advanceFrames(300);
    EXPECT_EQ(bot->held(), 9) << "it waits in the hand for as long as it takes";
    bot->moveHandToCentreOf("arrowMc.hit");
    EXPECT_EQ(bot->held(), 1);
    EXPECT_TRUE(clip("panMc.bowlmc")->isPlaying());
}

TEST_F(KitchenSceneTest, ATapPointCountsOnce) {
    root->setMusic(true);
    playUntil([&] { return bot->tapPoint() == "hit11"; });
    auto point = clip("arrowMc")->getChildByName("hit11");
    ASSERT_TRUE(point);
    Point p = harness.centreOf(*point);
    const std::size_t clicks = played("btns");
    harness.tap(p.x, p.y);
    harness.tap(p.x, p.y);
    harness.tap(p.x, p.y);
    EXPECT_EQ(played("btns"), clicks + 1);
    EXPECT_EQ(frameOf("panMc.on1.on1"), 2) << "the mixer is on";
    EXPECT_EQ(guide(), 1);
    ASSERT_TRUE(harness.advanceUntil([&] { return bot->tapPoint() == "hit12"; }, 200));
    EXPECT_EQ(frameOf("panMc.bowlmc"), 210);
}

TEST_F(KitchenSceneTest, TheNextButtonHandsOverToTheThirdStageOnce) {
    auto next = clip("nextBtn");
    next->setVisible(true);
    Point p = harness.centreOf(*next);
    harness.tap(p.x, p.y);
    harness.tap(p.x, p.y);
    EXPECT_EQ(root->card().handovers(), (std::vector<NextStageCard::Handover>{{"game1", 2, 3}}));
    EXPECT_FALSE(harness.stage().hasEventListener("mouseMove"));
}

TEST_F(KitchenSceneTest, ARemovedSceneLeavesNoListenersOrTimers) {
    harness.advanceFrames(10);
    root->host(nullptr);
    scene.reset();
    EXPECT_FALSE(harness.stage().hasEventListener("mouseMove"));
    harness.advanceFrames(200);  // the pending page opening finds no scene
    EXPECT_FALSE(Mouse::isHidden());
}

}  // namespace
}  // namespace tov::test
