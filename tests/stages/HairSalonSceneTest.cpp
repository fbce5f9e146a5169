/*
 * Plays the twelve steps of the hair salon with a simulated pointer and checks the clips, sounds
 * and waiting times they produce. The fixture's bot does the routine work: play() goes on until
 * its condition holds or its limit runs out, and onTaken and onDone report a tool entering and
 * leaving the hand. Tests of a single rule let the bot reach their step, then move the hand
 * themselves and read the scene through the frames of its named clips. In a step the tool is
 * offered, taken, used on its target and put away, and then the next one is offered.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "SalonSceneFixture.h"
#include "platform/core/Ease.h"
#include "platform/core/Mouse.h"

namespace tov::test {
namespace {

using Frames = std::vector<std::pair<std::string, int>>;

// The pour steps: their target plays its pour from frame 3 on.
const std::map<int, std::string> kPours = {{1, "liq01"}, {6, "liq02"}, {8, "liq03"}};

// What each step leaves on screen the moment its tool leaves the hand.
const std::map<int, Frames>& endFrames() {
    // Clips carry on from where an earlier step left them: bubb01 stands on 35 after step 2 and 70
    // after step 3, hh.hh on 35, 70 and 71 after steps 9, 10 and 12. Steps 1, 6 and 8 have no
    // entry because their pour is still running at that moment.
    static const std::map<int, Frames> table = {
        {2, {{"liq01", 40}, {"bubb01", 35}, {"barMc1", 1}, {"arrowMc", 1}, {"panMc.tool2", 1}}},
        {3, {{"bubb01", 70}, {"bubb02", 35}}},
        {4, {{"hh.hh1", 35}, {"hh.hh2", 35}, {"bubb02", 1}}},
        {5, {{"hh.hh1", 45}, {"hh.hh2", 45}, {"hh.hh11", 12}, {"hh.hh21", 12}, {"panMc.tool5", 1}}},
        {7, {{"hh.hh11", 30}, {"hh.hh21", 30}, {"panMc.tool7", 1}}},
        {9, {{"hh.hh", 35}}},
        {10, {{"hh.hh", 70}}},
        {11, {{"arrowMc", 1}, {"barMc1", 1}, {"panMc.tool11", 1}}},
        {12, {{"hh.hh", 71}, {"arrowMc", 1}}},
    };
    return table;
}

// On the small drawing and on the game's own salon, with music on and off.
class SalonPlayThrough : public SalonSceneTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
    void SetUp() override {
        // The first parameter picks the drawing: false keeps the fixture's own small one, true
        // opens the salon from the game library instead.
        if (!std::get<0>(GetParam())) return SalonSceneTest::SetUp();
        auto library = gameLibrary();
        ASSERT_TRUE(library);
        open(library->create("HairSalonScene"));
    }
};

TEST_P(SalonPlayThrough, TheBotPlaysEveryStepInOrderToTheHandOver) {
    const bool music = std::get<1>(GetParam());
    // Set before play begins, because the opening of the first page already makes a sound.
    root->setMusic(music);
    std::vector<int> taken, done;
    std::vector<std::string> wrongFrames;
    bot->onTaken = [&](int n) { taken.push_back(n); };
    bot->onDone = [&](int n) {
        done.push_back(n);
        // A pour has only just begun when the tool leaves the hand, so a playing clip on frames 3
        // to 6 is accepted instead of one fixed frame. Returning here also keeps at(n) below from
        // throwing for a step without an entry.
        if (auto pour = kPours.find(n); pour != kPours.end()) {
            auto liq = clip(pour->second);
            if (!liq->isPlaying() || liq->currentFrame() < 3 || liq->currentFrame() > 6)
                wrongFrames.push_back("step " + std::to_string(n) + ": " + pour->second + " is not pouring");
            return;
        }
        for (const auto& [path, frame] : endFrames().at(n)) {
            if (frameOf(path) != frame)
                wrongFrames.push_back("step " + std::to_string(n) + ": " + path + " on " +
                                      std::to_string(frameOf(path)));
        }
    };
    ASSERT_TRUE(bot->play(30 * 300));

    const std::vector<int> order{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(taken, order);
    EXPECT_EQ(done, order);
    EXPECT_THAT(wrongFrames, ::testing::IsEmpty());
    EXPECT_EQ(root->card().handovers(), (std::vector<NextStageCard::Handover>{{"cooking", 2, 2}}));
    EXPECT_TRUE(root->card().visible());
    EXPECT_FALSE(Mouse::isHidden());
    for (const char* trouble : {"[Stages]", "[Timeline]", "[Library]"})
        EXPECT_THAT(harness.log().lines(),
                    ::testing::Not(::testing::Contains(::testing::HasSubstr(trouble))));

    // Sound: six rubs of 11 sprays, a click per tool, praise four times, three pours, the two loops;
    // the magic sound for twelve offers and four stroke sides; the panel for five pages opened and
    // closed, six rubs started and ended, and the next button.
    const std::map<std::string, std::size_t> expected = {
        {"spray1", 66}, {"btns", 12}, {"correct", 4},   {"dsound", 3},
        {"shower", 1},  {"dryer", 1}, {"magicsud", 16}, {"panel", 23},
    };
    // The sums are 6 * 11 = 66 sprays, 12 + 4 = 16 magic sounds and 5 * 2 + 6 * 2 + 1 = 23 panel
    // sounds. With music off the effects are silent too, so each count must be 0.
    for (const auto& [name, count] : expected) EXPECT_EQ(played(name), music ? count : 0) << name;
    EXPECT_TRUE(backend.playing("shower").empty());
    EXPECT_TRUE(backend.playing("dryer").empty());
}

INSTANTIATE_TEST_SUITE_P(DrawingAndMusic, SalonPlayThrough,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "GameSalon" : "SmallDrawing") +
                                    (std::get<1>(info.param) ? "MusicOn" : "MusicOff");
                         });

// From the moment a step's tool leaves the hand to the next tool being offered: the pour's own
// animation, praise pauses of 3 s, page changes of 0.8 s out and 0.8 s in, plain 0.8 s waits.
TEST_F(SalonSceneTest, EachStepWaitsItsTimeBeforeTheNextTool) {
    // Step 9, for example, is followed by praise and a page change: 3000 + 800 + 800 = 4600 ms.
    // Step 12 is left out because no tool comes after it.
    const std::map<int, double> gapMs = {{1, 700 + 800},   {2, 3000},       {3, 2400}, {4, 800},
                                         {5, 1600},        {6, 1367 + 800}, {7, 1600}, {8, 1367 + 800},
                                         {9, 3000 + 1600}, {10, 800},       {11, 800}};
    std::map<int, double> doneAt, offeredAt;
    auto now = [&] { return harness.runtime().scheduler().nowMs(); };
    bot->onDone = [&](int n) { doneAt[n] = now(); };
    ASSERT_TRUE(bot->play(30 * 300, [&] {
        // The condition runs again while a tool stays on offer, and emplace keeps the first time
        // it was seen. The number is what follows the four letters of "tool", so "tool12" gives
        // 12. Returning false lets the bot play to the end.
        if (auto t = bot->offeredTool()) offeredAt.emplace(std::stoi(t->name().substr(4)), now());
        return false;
    }));
    for (const auto& [step, gap] : gapMs) {
        ASSERT_TRUE(doneAt.contains(step) && offeredAt.contains(step + 1)) << step;
        // 70 ms allows for about two frames of 33 ms.
        EXPECT_NEAR(offeredAt[step + 1] - doneAt[step], gap, 70) << "after step " << step;
    }
}

TEST_F(SalonSceneTest, APageZoomsItsToolsInThenOffersTheFirst) {
    EXPECT_EQ(clip("panMc")->currentFrameLabel(), "end");
    EXPECT_FALSE(clip("nextBtn")->visible());
    EXPECT_FALSE(clip("moreBtn")->visible()) << "a button that leads nowhere is not shown";
    harness.advanceFrames(15 + 12);  // 0.5 s, then 0.4 s of the zoom
    ASSERT_EQ(frameOf("panMc"), 1);
    for (const char* t : {"panMc.tool1", "panMc.tool2", "panMc.tool3"}) {
        EXPECT_TRUE(clip(t)->visible()) << t;
        EXPECT_GT(clip(t)->scaleX(), 0) << t;
        EXPECT_EQ(frameOf(t), 1) << t;
    }
    // Halfway through the zoom the tools can be seen but none is on offer yet.
    EXPECT_EQ(bot->offeredTool(), nullptr);
    // 15 more frames, half a second, are enough for the zoom to end and the first tool to be
    // offered.
    ASSERT_TRUE(waitForOffer(1, 15));
    EXPECT_EQ(scene->toolval, 1);
    EXPECT_DOUBLE_EQ(clip("panMc.tool3")->scaleX(), 1);
    EXPECT_EQ(played("magicsud"), 1u);
    EXPECT_EQ(played("panel"), 1u);
}

// The bubble grows to its own size and settles there: no overshoot that springs back.
TEST_F(SalonSceneTest, ThePraiseBubbleZoomsInWithoutOvershoot) {
    auto dream = clip("dreamMc");
    ASSERT_TRUE(dream);
    const int resting = dream->frameOfLabel("end");
    double target = 0;
    ASSERT_TRUE(bot->play(3000, [&] {
        // While the bubble rests, its scale is the size it must grow to. The condition ends play
        // as soon as the clip leaves the resting frame, which is when the praise begins.
        if (dream->currentFrame() == resting) target = dream->scaleX();
        return dream->currentFrame() != resting;
    }));
    ASSERT_GT(target, 0);
    // The first entry is the scale as the praise begins, so scales[i] is i frames later: 24 frames
    // are 0.8 s, and 6 frames are 0.2 s, a quarter of the zoom.
    std::vector<double> scales{dream->scaleX()};
    for (int frame = 0; frame < 30; ++frame) {
        harness.advanceFrames(1);
        scales.push_back(dream->scaleX());
    }
    EXPECT_LT(scales.front(), target) << "the bubble starts small";
    // Ascending order rules out any shrinking, and the maximum below rules out growing past the
    // target.
    EXPECT_TRUE(std::is_sorted(scales.begin(), scales.end())) << ::testing::PrintToString(scales);
    EXPECT_LE(*std::max_element(scales.begin(), scales.end()), target);
    EXPECT_DOUBLE_EQ(scales[24], target) << "in place 0.8 s after the praise";
    EXPECT_NEAR(scales[6], target * applyEase(Ease::QuintOut, 0.25), 1e-9) << "a strong ease-out, 0.2 s in";
}

TEST_F(SalonSceneTest, TheLoopsPlayOnTheirOwnChannelsUntilTheMeterEnds) {
    ASSERT_TRUE(bot->play(3000, [&] { return bot->toolInHand() == 3; }));
    ASSERT_EQ(backend.playing("shower").size(), 1u);
    EXPECT_EQ(backend.playing("shower")[0].plays, 1000);
    EXPECT_TRUE(scene->sounds().watersoundChannel.isPlaying());
    // An empty hand means step 3 is over, and the loop has to stop with it even though few of its
    // 1000 repeats have been played.
    ASSERT_TRUE(bot->play(3000, [&] { return bot->toolInHand() == 0; }));
    EXPECT_TRUE(backend.playing("shower").empty());
}

TEST_F(SalonSceneTest, ReleasingAwayFromTheTargetKeepsTheTool) {
    takeTool(1);
    EXPECT_TRUE(Mouse::isHidden());
    bot->moveHandTo({900, 700});
    Point hand = clip("dragMc")->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(hand.x, harness.stage().pointerX())
        << "the tool's registration point follows the pointer";
    EXPECT_DOUBLE_EQ(hand.y, harness.stage().pointerY());
    harness.pointerUp(harness.stage().pointerX(), harness.stage().pointerY());
    harness.advanceFrames(30);
    EXPECT_EQ(bot->toolInHand(), 1);
    // Frame 2 means not poured yet; the pour starts at frame 3.
    EXPECT_EQ(frameOf("liq01"), 2);

    // Touching the target is enough to use the tool; no release is needed.
    bot->moveHandToCentreOf("liq01.hit");
    EXPECT_EQ(bot->toolInHand(), 0);
    EXPECT_GE(frameOf("liq01"), 3);
    EXPECT_FALSE(Mouse::isHidden());
}

TEST_F(SalonSceneTest, OnlyTheStepsToolOverTheAreaMovesTheMeter) {
    // A rub area and a fresh meter on screen, as during a rubbing step.
    auto showRubbing = [&] {
        // The two clips are set by hand, so that only the missing or wrong tool can keep the meter
        // still.
        clip("arrowMc")->gotoAndStop(2);
        clip("barMc1")->gotoAndStop(2);
    };
    // Tool 1 is used up when it touches the crown, so the strokes stay clear of it.
    const Point awayFromTheCrown{SalonDrawing::kNeckX - 180, SalonDrawing::kNeckY - 300};

    showRubbing();
    for (double dx : {0.0, 40.0, 0.0, 40.0}) harness.drag(awayFromTheCrown.x + dx, awayFromTheCrown.y, 1);
    EXPECT_EQ(frameOf("barMc1.bar"), 1) << "no tool in hand";

    takeTool(1);
    // Shown again after the tool is taken, so that both halves of the test start from the same
    // picture.
    showRubbing();
    for (double dx : {0.0, 40.0, 0.0, 40.0})
        bot->moveHandTo({awayFromTheCrown.x + dx, awayFromTheCrown.y}, 1);
    EXPECT_EQ(frameOf("barMc1.bar"), 1) << "the shampoo in hand";
    EXPECT_EQ(played("spray1"), 0u);
}

TEST_F(SalonSceneTest, TheRubbingStepEndsOnThe34thCountedMove) {
    ASSERT_TRUE(bot->play(3000, [&] { return waitForOffer(2, 1); }));
    takeTool(2);
    harness.advanceFrames(25);  // the bar slides in
    EXPECT_DOUBLE_EQ(clip("barMc1")->x(), HairSalonScene::kBarShownX);
    const Point area = harness.centreOf(*clip("arrowMc")->getChildByName("hit"));
    // Odd moves go 50 to the right of the centre and even ones 50 to the left, so successive moves
    // lie 100 apart.
    auto rubMove = [&](int move) { bot->moveHandTo({area.x + (move % 2 ? 50 : -50), area.y}, 1); };
    // The meter starts on frame 1 and gains one a move, so 33 moves bring it to 34. A spray sounds
    // for every third move, 33 / 3 = 11.
    for (int move = 1; move <= 33; ++move) rubMove(move);
    EXPECT_EQ(frameOf("barMc1.bar"), 34);
    EXPECT_EQ(bot->toolInHand(), 2);
    EXPECT_EQ(played("spray1"), 11u);

    bot->moveHandTo({900, 700}, 1);  // off the area: not counted
    EXPECT_EQ(frameOf("barMc1.bar"), 34);
    // The 34th counted move ends the step: the tool leaves the hand, the meter goes back to frame
    // 1 and the clips jump to their end frames.
    rubMove(34);
    EXPECT_EQ(bot->toolInHand(), 0);
    EXPECT_EQ(frameOf("barMc1"), 1);
    EXPECT_EQ(frameOf("liq01"), 40);
    EXPECT_EQ(frameOf("bubb01"), 35);
    for (int move = 35; move < 40; ++move) rubMove(move);
    EXPECT_EQ(frameOf("bubb01"), 35) << "moves after the end count for nothing";
    harness.advanceFrames(25);
    EXPECT_DOUBLE_EQ(clip("barMc1")->x(), HairSalonScene::kBarAwayX);
}

TEST_F(SalonSceneTest, StrokePointsCountOnlyInOrder) {
    ASSERT_TRUE(bot->play(6000, [&] { return waitForOffer(5, 1); }));
    takeTool(5);
    ASSERT_EQ(frameOf("arrowMc"), 3);
    const std::size_t magicBefore = played("magicsud");
    // starthit1 is the number of the point expected next. At 1, hit3 and hit2 are ignored and hit1
    // moves it to 2; then only hit2 moves it to 3, and only hit3 finishes the side.
    const std::vector<std::pair<const char*, int>> moves = {
        {"arrowMc.hit3", 1}, {"arrowMc.hit2", 1}, {"arrowMc.hit1", 2}, {"arrowMc.hit3", 2},
        {"arrowMc.hit1", 2}, {"arrowMc.hit2", 3}, {"arrowMc.hit1", 3},
    };
    for (const auto& [point, progress] : moves) {
        bot->moveHandToCentreOf(point, 1);  // one jump: nothing on the way is touched
        EXPECT_EQ(scene->starthit1, progress) << "after " << point;
    }
    EXPECT_EQ(frameOf("arrowMc"), 3);
    bot->moveHandToCentreOf("arrowMc.hit3", 1);
    // 0 means that no side is under way. The arrow is put away until the second side starts again
    // from point 1.
    EXPECT_EQ(scene->starthit1, 0);
    EXPECT_EQ(frameOf("arrowMc"), 1);
    EXPECT_EQ(played("magicsud"), magicBefore + 1);
    harness.advanceFrames(21);  // 0.7 s: the second side
    EXPECT_EQ(frameOf("arrowMc"), 4);
    EXPECT_EQ(scene->starthit1, 1);
}

TEST_F(SalonSceneTest, AUsedToolStaysUnpickable) {
    ASSERT_TRUE(bot->play(3000, [&] { return waitForOffer(3, 1); }));
    for (const char* used : {"panMc.tool1", "panMc.tool2"}) {
        auto tool = clip(used);
        // Frame 1 is a tool at rest and frame 2 one on offer, so a used tool looks the same as one
        // whose turn has not come.
        ASSERT_EQ(tool->currentFrame(), 1) << used;
        Point p = harness.centreOf(*tool);
        harness.pointerMove(p.x, p.y);
        harness.tap(p.x, p.y);
        harness.advanceFrames(1);
        EXPECT_EQ(bot->toolInHand(), 0) << used;
    }
    EXPECT_EQ(frameOf("panMc.tool3"), 2);
}

TEST_F(SalonSceneTest, ThePraiseFrameIsOneToSix) {
    // Each sixth of the range has its frame: 0.16 is just under 1/6 and gives 1, 1/6 itself gives
    // 2, 0.5 gives 4. Values outside the range are held at the ends, so 1.0 gives 6 and not 7.
    const std::vector<std::pair<double, int>> cases = {{0.0, 1},       {0.16, 1}, {1.0 / 6, 2}, {0.5, 4},
                                                       {0.9999999, 6}, {1.0, 6},  {-0.2, 1}};
    for (const auto& [fraction, frame] : cases)
        EXPECT_EQ(HairSalonScene::praiseFrame(fraction), frame) << fraction;

    // A fixed source makes the praise predictable: 0.9999999 picks frame 6.
    HairSalonScene::setRandomSource([] { return 0.9999999; });
    // Praise frames are 1 to 6 and the resting frame lies beyond them, so the condition holds once
    // praise is on screen.
    ASSERT_TRUE(bot->play(3000, [&] { return frameOf("dreamMc") <= 6; }));
    EXPECT_EQ(frameOf("dreamMc"), 6);
    EXPECT_TRUE(clip("dreamMc")->visible());
    EXPECT_EQ(played("correct"), 1u);
    // 80 frames are about 2.7 s, just past the time it is shown.
    harness.advanceFrames(80);  // shown for 2.5 s
    EXPECT_FALSE(clip("dreamMc")->visible());
}

TEST_F(SalonSceneTest, StrayPointerEventsBreakNothing) {
    // Before any tool: releases, presses and moves outside the stage.
    for (Point p : {Point{-500, -500}, Point{5000, 300}, Point{640, 4000}}) {
        harness.pointerMove(p.x, p.y);
        harness.pointerUp(p.x, p.y);
        harness.pointerDown(p.x, p.y);
    }
    takeTool(1);
    // Two presses at once on the tool just taken, then a jump across the crown in one move.
    Point toolAt = harness.centreOf(*clip("panMc.tool1"));
    harness.pointerDown(toolAt.x, toolAt.y);
    harness.pointerDown(toolAt.x, toolAt.y);
    EXPECT_EQ(bot->toolInHand(), 1);
    // The two moves land on either side of the crown at the same height. Only the points where a
    // move lands are tested, not the path between them.
    bot->moveHandTo({SalonDrawing::kNeckX - 200, SalonDrawing::kNeckY - 330}, 1);
    bot->moveHandTo({SalonDrawing::kNeckX + 250, SalonDrawing::kNeckY - 330}, 1);
    EXPECT_EQ(bot->toolInHand(), 1) << "a move that jumps over the target does not touch it";
    bot->moveHandTo({-300, 2000}, 1);
    bot->moveHandToCentreOf("liq01.hit");
    EXPECT_EQ(bot->toolInHand(), 0);
    // The tool is already gone, so a second touch and a release must not start another pour.
    bot->moveHandToCentreOf("liq01.hit");
    harness.pointerUp(harness.stage().pointerX(), harness.stage().pointerY());
    ASSERT_TRUE(waitForOffer(2));
    EXPECT_EQ(played("dsound"), 1u) << "the pour ran once";
}

TEST_F(SalonSceneTest, TheNextButtonHandsOverOnceAndTheSceneStopsListening) {
    ASSERT_TRUE(bot->play(30 * 300, [&] { return clip("nextBtn")->visible(); }));
    Point p = harness.centreOf(*clip("nextBtn"));
    harness.tap(p.x, p.y);
    // The second tap comes straight after the first and must not add a handover.
    harness.tap(p.x, p.y);
    EXPECT_EQ(root->card().handovers().size(), 1u);
    EXPECT_EQ(root->card().lastCall(), "work(\"cooking\", 2, 2)");
    EXPECT_FALSE(harness.stage().hasEventListener("mouseMove"));
}

TEST_F(SalonSceneTest, ARemovedSceneLeavesNoListenersOrTimers) {
    // 10 frames are a third of a second, less than the half second before the page opens, so that
    // timer is still pending when the scene goes.
    harness.advanceFrames(10);
    root->host(nullptr);
    // Dropping the test's own pointer as well keeps it from holding the scene alive.
    scene.reset();
    EXPECT_FALSE(harness.stage().hasEventListener("mouseMove"));
    harness.advanceFrames(200);  // the pending page opening finds no scene
    EXPECT_FALSE(Mouse::isHidden());
}

}  // namespace
}  // namespace tov::test
