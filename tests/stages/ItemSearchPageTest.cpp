/*
 * Drives the UIGamePage1 page through ItemSearchBot and reads the outcome back from the page's
 * flags, its clip tree and the recorded sounds and hand-overs. Each test gets a freshly opened
 * page, and those about playing first let the opening tip finish, since input before that changes
 * nothing. Zoom, drag and pinch tests often write scale and position straight into bgMc to reach a
 * starting state, then send pointer input and check two rules: the scale stays between its limits
 * and the picture still covers the stage. The remaining tests cover finding things, the tray, the
 * hint, and pages removed while something is pending.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "StagePageFixture.h"
#include "platform/core/Stage.h"
#include "stages/ButtonMode.h"
#include "stages/ItemSearchBot.h"
#include "stages/StageBot.h"
#include "stages/UIGamePage1.h"

namespace tov::test {
namespace {

// Enough frames for the tip to end: at 30 frames a second, 7 seconds plus 10 spare frames, 220 in
// all. It serves as the limit for waitUntilPlayable and as a full run in tests that show nothing
// happened meanwhile.
constexpr int kTipFrames = 30 * 7 + 10;

class ItemSearchTest : public StagePageTest<UIGamePage1> {
protected:
    // The bot is built on the page object itself, so a test that opens another page must make a
    // new bot before using it.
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
    // Takes the marker's own origin to stage coordinates, so the result follows the picture's
    // current scale and offset.
    Point corner(const char* name) const { return child(std::string("bgMc.") + name)->localToGlobal({0, 0}); }
    // rect1 and rect2 mark opposite corners of the picture. The stage is covered when rect1 lies
    // at or beyond (0, 0) and rect2 at or beyond (kWidth, kHeight); lying exactly on the edge
    // still counts.
    void expectStageCovered() const {
        EXPECT_LE(corner("rect1").x, 0);
        EXPECT_LE(corner("rect1").y, 0);
        EXPECT_GE(corner("rect2").x, Stage::kWidth);
        EXPECT_GE(corner("rect2").y, Stage::kHeight);
    }
    // Bypasses the zoom buttons and leaves x and y as they were, which gives tests starting scales
    // that steps of 0.1 from 1 would miss, such as 1.05.
    void zoomTo(double scale) {
        room()->setScaleX(scale);
        room()->setScaleY(scale);
    }
    void expectAtHome() const {
        EXPECT_DOUBLE_EQ(room()->scaleY(), 1);
        EXPECT_DOUBLE_EQ(room()->x(), UIGamePage1::kHomeX);
        EXPECT_DOUBLE_EQ(room()->y(), UIGamePage1::kHomeY);
    }
    Point position() const { return {room()->x(), room()->y()}; }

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
    // The ignored presses must be silent as well; once the tip is over, a press does click.
    EXPECT_EQ(played("ClickSound"), 0u);
    EXPECT_FALSE(page->playable());

    ASSERT_TRUE(bot->waitUntilPlayable(kTipFrames));
    EXPECT_FALSE(child("bgMc.tsMc")->visible());
    bot->press("addBtn");
    // One press takes 1 to 1.1, so the three presses made during the tip were dropped. Had they
    // been saved up, the scale would be 1.4 here.
    EXPECT_NEAR(room()->scaleY(), 1.1, 1e-9);
    EXPECT_EQ(played("ClickSound"), 1u);
}

TEST_F(ItemSearchTest, UnderTheMapTheTipWaitsForTheMapToSlideAway) {
    // Opened as the root opens it: behind the map's cover.
    root->host(nullptr);
    // SetUp has already opened a page with no cover over it, so that page is taken off and the
    // card shown before a second one opens. The card must be visible at the moment of opening for
    // the tip to wait.
    root->card().setVisible(true);
    open("UIGamePage1");
    bot = std::make_unique<ItemSearchBot>(harness, *page);
    // A whole tip's worth of frames passes under the cover, yet the tip has not even started.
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
    // The tip is over by now, so this call must neither show it again nor take the page out of
    // play.
    root->card().uncover();
    harness.advanceFrames(2);
    EXPECT_FALSE(child("bgMc.tsMc")->visible());
    EXPECT_TRUE(page->playable());
}

TEST_F(ItemSearchTest, ThingSevenTappedWithTheTrayOnPageOneTurnsTheTrayAndEmptiesItsSlot) {
    uncoverAndWait();
    ASSERT_EQ(child("bsMc")->currentFrame(), 1);
    ASSERT_TRUE(bot->tapThing(7));
    // Slot 7 sits on the tray's second frame, and the find itself turns the tray there without a
    // press on houBtn.
    EXPECT_EQ(child("bsMc")->currentFrame(), 2);
    EXPECT_FALSE(child("bsMc.bs_7")->visible());
    // Slot 6 still showing proves that the find empties one slot and not its neighbour too.
    EXPECT_TRUE(child("bsMc.bs_6")->visible());
    EXPECT_FALSE(child("bgMc.things_7")->visible());
    EXPECT_FALSE(child("things1_7")->visible());
    // bsArr is indexed by the thing's own number, so thing 7 is entry 7, and 1 marks it as found.
    EXPECT_EQ(page->bsArr()[7], 1);
    EXPECT_EQ(played("GoodSound"), 1u);
}

TEST_F(ItemSearchTest, TheTrayPageKeepsFoundSlotsHiddenAcrossPageTurns) {
    uncoverAndWait();
    ASSERT_TRUE(bot->tapThing(2));
    // Turning away and back makes the tray show its first page anew. Slot 2 must return hidden
    // because its thing was found, while slot 1 must still be shown.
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
    // A press changes the scale by 0.1 and the result is clamped: 1.05 less 0.1 would be 0.95 and
    // ends at 1, and twelve presses up from 1 would give 2.2 but stop at 1.6. Presses at a limit
    // must still succeed, they just change nothing.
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

// At scale 1 each side is pushed on its own. At 1.6 the drags are diagonal, so both axes run into
// their limits within one drag.
INSTANTIATE_TEST_SUITE_P(BeyondEveryEdge, ItemSearchDrag,
                         ::testing::Values(Drag{1, 2000, 0}, Drag{1, -2000, 0}, Drag{1, 0, 2000},
                                           Drag{1, 0, -2000}, Drag{1.6, 3000, 3000}, Drag{1.6, -3000, -3000},
                                           Drag{1.6, -3000, 3000}, Drag{1.3, 500, -500}));

TEST_F(ItemSearchTest, ADragThatWouldUncoverTheLeftEdgeKeepsXAndStillMovesY) {
    uncoverAndWait();
    zoomTo(1.4);
    // y has to be below 0 first, so that the 40 down in the next drag stays within the picture.
    ASSERT_TRUE(bot->dragPicture(0, -100, 4));  // up, within the picture
    double y = room()->y();
    ASSERT_LT(y, 0);
    // The single step puts both axes into one move. x is refused and y accepted in that same move,
    // which shows that the axes are limited separately.
    ASSERT_TRUE(bot->dragPicture(80, 40, 1));  // right would show the left edge; down is fine
    EXPECT_DOUBLE_EQ(room()->x(), UIGamePage1::kHomeX);
    EXPECT_DOUBLE_EQ(room()->y(), y + 40);
}

// Pinches: the picture's scale and place, both fingers' start and end points, the scale
// reached. Both fingers start on the picture; the stage stays covered all through.
struct PinchCase {
    const char* what;
    double scale;
    Point at;
    Point a, b, a1, b1;
    double expected;
};
// GoogleTest calls this to print the parameter when a case fails. The texts contain spaces, which
// test names may not, so the suite names its cases by index (case0, case1) and the text appears
// only here.
void PrintTo(const PinchCase& c, std::ostream* out) {
    *out << c.what;
}
class ItemSearchPinch : public ItemSearchTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(ItemSearchPinch, FollowsTheFingersWithinTheZoomLimitsAndKeepsTheStageCovered) {
    const PinchCase& c = GetParam();
    uncoverAndWait();
    zoomTo(c.scale);
    room()->setPosition(c.at.x, c.at.y);
    ASSERT_TRUE(bot->onPicture(c.a));
    ASSERT_TRUE(bot->onPicture(c.b));
    // The expected scale is the starting one times the ratio of the finger distances, held within
    // the limits. In the two pinched-in corner cases the fingers go from 400 by 300 (500 apart) to
    // 320 by 240 (400 apart), so 1.6 becomes 1.6 * 400 / 500 = 1.28. A spread from 100 to 400 asks
    // for 4 and is cut to kMaxScale.
    bot->pinch(c.a, c.b, c.a1, c.b1, 8);
    EXPECT_TRUE(page->pinching());
    EXPECT_NEAR(room()->scaleX(), c.expected, 1e-9);
    EXPECT_NEAR(room()->scaleY(), c.expected, 1e-9);
    expectStageCovered();
    // Lifting both fingers must end the pinch without turning into a drag, altering the scale or
    // counting as a tap on a thing.
    bot->lift(c.a1, c.b1);
    EXPECT_FALSE(page->pinching());
    EXPECT_FALSE(page->dragging());
    EXPECT_NEAR(room()->scaleY(), c.expected, 1e-9);
    expectStageCovered();
    EXPECT_EQ(page->foundCount(), 0);
}

// The corner cases start with the picture shifted as well as zoomed, so the edge rule is tested
// while the scale changes. The last one widens the fingers from 200 by 160 to 250 by 200, a ratio
// of 1.25, which takes 1.2 to 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemSearchPinch,
    ::testing::Values(PinchCase{"spread four times, stops at the upper limit",
                                1,
                                {-30, 0},
                                {500, 300},
                                {600, 300},
                                {300, 300},
                                {700, 300},
                                UIGamePage1::kMaxScale},
                      PinchCase{"brought together, stops at the lower limit",
                                1.5,
                                {-30, 0},
                                {300, 300},
                                {900, 300},
                                {590, 300},
                                {610, 300},
                                UIGamePage1::kMinScale},
                      PinchCase{
                          "a third wider", 1, {-30, 0}, {500, 300}, {700, 300}, {470, 300}, {730, 300}, 1.3},
                      PinchCase{"pinched in at the top-left corner",
                                1.6,
                                {0, 0},
                                {40, 40},
                                {440, 340},
                                {80, 70},
                                {400, 310},
                                1.28},
                      PinchCase{"pinched in at the bottom-right corner",
                                1.6,
                                {-960, -576},
                                {1240, 600},
                                {840, 300},
                                {1200, 570},
                                {880, 330},
                                1.28},
                      PinchCase{"pinched out at the bottom-right corner",
                                1.2,
                                {-400, -240},
                                {1200, 560},
                                {1000, 400},
                                {1225, 580},
                                {975, 380},
                                1.5}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ItemSearchTest, APinchAwayFromTheEdgesKeepsThePointBetweenTheFingersInPlace) {
    uncoverAndWait();
    // The middle between the fingers is (600, 300) at both ends of the pinch, as (470 + 730) / 2
    // is 600 too. The spot of the picture under it, taken in the picture's own coordinates, must
    // therefore be the same at scale 1 and at 1.3.
    Point mid{600, 300};
    Point before = room()->globalToLocal(mid);
    bot->pinch({500, 300}, {700, 300}, {470, 300}, {730, 300}, 4);
    Point after = room()->globalToLocal(mid);
    EXPECT_NEAR(after.x, before.x, 1e-6);
    EXPECT_NEAR(after.y, before.y, 1e-6);
    // The picture has to shift for that spot to stay put, so an unchanged x would mean it was
    // scaled about the wrong point.
    EXPECT_NE(room()->x(), UIGamePage1::kHomeX);
}

// During the opening tip and after the last thing the fingers change nothing.
class ItemSearchPinchIgnored : public ItemSearchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ItemSearchPinchIgnored, LeavesThePictureAsItWas) {
    // false runs the case 90 frames into the tip, true once everything has been found.
    bool afterTheLast = GetParam();
    if (afterTheLast) {
        uncoverAndWait();
        ASSERT_TRUE(bot->findAll());
    } else {
        root->card().uncover();
        harness.advanceFrames(30 * 3);
        ASSERT_TRUE(child("bgMc.tsMc")->visible());
    }
    Point a{500, 300}, b{700, 300}, a1{300, 250}, b1{900, 350};
    bot->pinch(a, b, a1, b1, 6);
    EXPECT_FALSE(page->pinching());
    expectAtHome();
    bot->lift(a1, b1);
    // Runs the first pinch backwards, so a spread from 200 to about 608 apart and a squeeze the
    // other way are both tried.
    bot->pinch(a1, b1, a, b, 6);
    bot->lift(a, b);
    expectAtHome();
    EXPECT_FALSE(page->dragging());
}

INSTANTIATE_TEST_SUITE_P(DuringTheTipAndAfterTheLastThing, ItemSearchPinchIgnored, ::testing::Bool());

// One finger lifted mid-pinch: the first one left goes on as a drag from where the picture is
// now; the second one left moves nothing.
class ItemSearchPinchLift : public ItemSearchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ItemSearchPinchLift, NeverMakesThePictureJump) {
    bool firstStays = GetParam();
    uncoverAndWait();
    zoomTo(1.2);
    Point a{500, 300}, b{700, 300}, a1{480, 310}, b1{740, 290};
    // The first finger must go down on the bare picture; with a thing under it, the press would
    // have another target.
    ASSERT_EQ(harness.runtime().pointerTarget(a.x, a.y), room().get());
    bot->pinch(a, b, a1, b1, 4);
    ASSERT_TRUE(page->dragging());
    // The fingers go from 200 to about 261 apart, so 1.2 grows to about 1.56, short of the upper
    // limit. The place recorded next is what both branches measure from.
    ASSERT_GT(room()->scaleY(), 1.3);
    Point pinched = position();
    Point move{-30, -20};
    if (firstStays) {
        harness.pointerUp(b1.x, b1.y, Runtime::Pointer::Second);
        harness.drag(a1.x + move.x, a1.y + move.y, 3);
        // The picture moves by exactly the remaining finger's travel. Measuring from where that
        // finger first went down would add the pinch's own travel and make it jump.
        EXPECT_DOUBLE_EQ(room()->x(), pinched.x + move.x);
        EXPECT_DOUBLE_EQ(room()->y(), pinched.y + move.y);
    } else {
        // The second finger then travels by (-90, -60) in three steps, and none of it may reach
        // the picture.
        harness.pointerUp(a1.x, a1.y);
        for (int i = 1; i <= 3; ++i)
            harness.pointerMove(b1.x + move.x * i, b1.y + move.y * i, Runtime::Pointer::Second);
        EXPECT_DOUBLE_EQ(room()->x(), pinched.x);
        EXPECT_DOUBLE_EQ(room()->y(), pinched.y);
        EXPECT_FALSE(page->dragging());
    }
    EXPECT_FALSE(page->pinching());
    expectStageCovered();
}

INSTANTIATE_TEST_SUITE_P(EitherFinger, ItemSearchPinchLift, ::testing::Bool());

TEST_F(ItemSearchTest, APinchStartedOnAThingPicksNothingUpAndTheNextTapDoes) {
    uncoverAndWait();
    auto thing = child("bgMc.things_1");
    Point on = harness.centreOf(*thing);
    ASSERT_EQ(harness.runtime().pointerTarget(on.x, on.y), thing.get());
    Point other{on.x + 150, on.y};
    ASSERT_TRUE(bot->onPicture(other));
    // The first finger stays still on the thing while the distance grows from 150 to 250, so the
    // scale must rise.
    bot->pinch(on, other, on, {on.x + 250, on.y}, 4);
    ASSERT_GT(room()->scaleY(), 1);
    // The picture put back as it was, so the first finger lifts on the thing it went down on.
    zoomTo(1);
    room()->setPosition(UIGamePage1::kHomeX, UIGamePage1::kHomeY);
    // If the finger lifted over something else, a count of zero below would prove nothing about
    // the thing.
    ASSERT_EQ(harness.runtime().pointerTarget(on.x, on.y), thing.get());
    bot->lift(on, {on.x + 250, on.y});
    EXPECT_EQ(page->foundCount(), 0);
    EXPECT_TRUE(thing->visible());
    ASSERT_TRUE(bot->tapThing(1));
    EXPECT_EQ(page->foundCount(), 1);
}

// Fingers at one point and points no screen has: no crash, the scale stays within its limits,
// the picture stays somewhere real and covers the stage.
struct BadFingers {
    const char* what;
    Point second;
    Point secondTo;
};
void PrintTo(const BadFingers& c, std::ostream* out) {
    *out << c.what;
}
class ItemSearchPinchBadInput : public ItemSearchTest, public ::testing::WithParamInterface<BadFingers> {};

TEST_P(ItemSearchPinchBadInput, KeepsThePictureWithinItsLimits) {
    const BadFingers& c = GetParam();
    uncoverAndWait();
    zoomTo(1.2);
    Point first{600, 300};
    // Starts the pinch with neither finger moving, so the odd point arrives as one later move from
    // a known state.
    bot->pinch(first, c.second, first, c.second, 1);
    harness.pointerMove(c.secondTo.x, c.secondTo.y, Runtime::Pointer::Second);
    // An ordinary move after the odd one makes the page calculate again from whatever that point
    // left behind.
    harness.pointerMove(first.x + 5, first.y + 5);
    harness.advanceFrames(1);
    // Comparisons with NaN are false, so a scale that had turned into NaN fails these bounds as
    // well.
    EXPECT_GE(room()->scaleY(), UIGamePage1::kMinScale);
    EXPECT_LE(room()->scaleY(), UIGamePage1::kMaxScale);
    EXPECT_DOUBLE_EQ(room()->scaleX(), room()->scaleY());
    EXPECT_TRUE(std::isfinite(room()->x()) && std::isfinite(room()->y()));
    expectStageCovered();
    bot->lift({first.x + 5, first.y + 5}, c.secondTo);
    EXPECT_FALSE(page->pinching());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Finite itself, but the distance from (600, 300) to (kHuge, kHuge) is too large for a double and
// overflows to infinity.
constexpr double kHuge = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemSearchPinchBadInput,
    ::testing::Values(BadFingers{"both fingers on one point, held still", {600, 300}, {600, 300}},
                      BadFingers{"both fingers on one point, then apart", {600, 300}, {900, 300}},
                      BadFingers{"the second finger moved to no number", {700, 300}, {kNaN, kNaN}},
                      BadFingers{"the second finger moved to the largest number", {700, 300}, {kHuge, kHuge}},
                      BadFingers{"the second finger moved far off the other way", {700, 300}, {-kHuge, 300}},
                      BadFingers{"the second finger moved to infinity", {700, 300}, {kInf, -kInf}},
                      BadFingers{"the second finger moved a long way", {700, 300}, {1e12, 1e12}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ItemSearchTest, BothFingersOnOnePointLeaveTheScaleAlone) {
    uncoverAndWait();
    zoomTo(1.2);
    Point p{600, 300};
    // A finger distance of 0 offers no ratio to scale by, so the pinch begins but scale and place
    // must stay.
    bot->pinch(p, p, p, p, 3);
    EXPECT_TRUE(page->pinching());
    EXPECT_DOUBLE_EQ(room()->scaleY(), 1.2);
    EXPECT_DOUBLE_EQ(room()->x(), UIGamePage1::kHomeX);
    // Once apart, the spread they reach is where the pinch measures from.
    harness.pointerMove(650, 300, Runtime::Pointer::Second);
    // The first distance above zero, 50, becomes the base and changes nothing. At 700 the fingers
    // are 100 apart, a ratio of 2, and 1.2 * 2 = 2.4 is cut to kMaxScale.
    EXPECT_DOUBLE_EQ(room()->scaleY(), 1.2);
    harness.pointerMove(700, 300, Runtime::Pointer::Second);
    EXPECT_DOUBLE_EQ(room()->scaleY(), UIGamePage1::kMaxScale);
}

TEST_F(ItemSearchTest, AfterTheLastThingThePictureIsResetAndFrozenAndALateHintDoesNothing) {
    uncoverAndWait();
    zoomTo(1.3);
    // Leaves the picture zoomed and shifted, so that the home values checked after the last find
    // show a real reset.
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

    // Goes past the hint delay, after which no thing may be glowing.
    harness.advanceMs(UIGamePage1::kHintMs + 1000);
    for (int n = 1; n <= UIGamePage1::kThings; ++n)
        EXPECT_TRUE(child("bgMc.things_" + std::to_string(n))->filters().empty()) << n;

    tapAt("nextBtn");
    EXPECT_EQ(root->card().lastCall(), "work(\"game2\", 2, 4)");
    // A second tap on nextBtn must not hand over again.
    tapAt("nextBtn");
    EXPECT_EQ(root->card().handovers().size(), 1u);
}

TEST_F(ItemSearchTest, TheHintLightsTheFirstThingStillHiddenUntilThePointerLeavesIt) {
    uncoverAndWait();
    ASSERT_TRUE(bot->tapThing(1));
    // The delay is checked from both sides: no glow 100 ms before it is due, a glow 100 ms after.
    harness.advanceMs(UIGamePage1::kHintMs - 100);
    EXPECT_TRUE(child("bgMc.things_2")->filters().empty());
    harness.advanceMs(200);
    EXPECT_EQ(child("bgMc.things_2")->filters(), std::vector<GlowFilter>{ButtonMode::kGlow});
    EXPECT_TRUE(child("bgMc.things_3")->filters().empty());
    // No new hint until the next find.
    harness.advanceMs(UIGamePage1::kHintMs * 2);
    Point on = harness.centreOf(*child("bgMc.things_2"));
    // The pointer has to enter the thing before it can leave it; the move to (5, 5) is the one
    // that clears the glow.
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
    // A popped balloon must also stop taking the mouse, not just disappear.
    EXPECT_FALSE(child("bgMc.t_1")->mouseEnabled());
}

TEST_F(ItemSearchTest, APageGoneBeforeTheMapUncoversOrItsHintFallsDueIsLeftAlone) {
    root->host(nullptr);
    // The root has let go of the page and the fixture now drops its own pointer, all before the
    // card uncovers.
    page.reset();
    root->card().uncover();
    harness.advanceFrames(kTipFrames);
    EXPECT_TRUE(root->card().handovers().empty());

    open("UIGamePage1");
    bot = std::make_unique<ItemSearchBot>(harness, *page);
    uncoverAndWait();
    root->host(nullptr);
    page.reset();
    // The page went while its hint was still to come, so twice the delay is run to be sure that
    // moment has passed.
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
    // Just the root lets go here. The fixture keeps its pointer, so the page's dragging flag and
    // the picture can still be read.
    root->host(nullptr);
    EXPECT_FALSE(page->dragging());
    // No pointerUp was sent, so a page still listening would go on dragging the picture.
    harness.drag(300, 100, 3);
    EXPECT_DOUBLE_EQ(room()->x(), x);
}

}  // namespace
}  // namespace tov::test
