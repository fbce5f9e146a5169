/*
 * Drives the open panel with pointer presses, moves and releases on the headless stage and checks
 * scrolling, arrows, taps, closing, placement and row contents. Tests open a list through the
 * fixture, act through the harness frame by frame, and then read the view's container position and
 * rows or the fixture's record of taps and closings. The list scrolls by moving one container,
 * whose y is contY, so a smaller contY means further down the list. Drags also check after every
 * frame that the rows still cover the visible part.
 */
#include <cmath>

#include "platform/core/MovieClip.h"
#include "platform/core/Stage.h"
#include "platform/render/Bitmap.h"
#include "platform/render/TextField.h"
#include "tests/promo/MoreGamesFixture.h"

namespace tov::testing {

namespace {
// The list area of the skin, in the rows' container's parent: from below the header to the
// bottom of the 960-pixel design.
constexpr double kAreaTop = 384;
constexpr double kAreaBottom = 1228;
}  // namespace

class MoreGamesViewTest : public MoreGamesFixture {
protected:
    // Needs a panel, so makePanel or openWith has to run first.
    View& view() { return panel->view(); }

    // The stage y of the middle of display index i.
    double rowY(int i) { return (-268 + view().contY() + View::BTN_H * i + 64) * view().skin().scaleY(); }

    // A drag on the list by dy stage pixels a frame over frames frames, then release and rest.
    void dragList(double dy, int frames) {
        double y = 400;
        h.pointerDown(640, y);
        for (int i = 0; i < frames; ++i) {
            y += dy;
            h.pointerMove(640, y);
            h.advanceFrames(1);
            // Checked on each frame and not just at rest, because rows must take over new games
            // while the list is still moving.
            expectRowsCoverTheArea();
        }
        h.pointerUp(640, y);
        // The list can glide on after the release, so these frames let it settle before the caller
        // compares exact positions.
        for (int i = 0; i < 90; ++i) {
            h.advanceFrames(1);
            expectRowsCoverTheArea();
        }
    }

    // Every game whose place is in the list area is on a shown row at its place.
    void expectRowsCoverTheArea() {
        const double c = view().contY();
        const int games = static_cast<int>(panel->viewList().size());
        for (int i = 0; i < games; ++i) {
            const double top = View::BTN_H * i;
            // Skips games wholly above or below the area, in container coordinates. At c = -1333
            // the area runs from 1717 to 2561: game 12 ends at 1664 and is skipped, while games 13
            // to 19 must be on rows.
            if (top + View::BTN_H <= kAreaTop - c || top >= kAreaBottom - c) continue;
            const View::Row* shown = nullptr;
            for (const auto* row : view().rows())
                if (row->inx == i) shown = row;
            // A fatal check leaves only this helper, which is why it comes before shown is
            // dereferenced.
            ASSERT_TRUE(shown) << "game " << i << " is in view at container y " << c << " but on no row";
            EXPECT_TRUE(shown->clip->visible());
            EXPECT_EQ(shown->clip->y(), top);
            ASSERT_TRUE(shown->gl);
            // Titles count from 1 and display indexes from 0, so index 0 must read "Game 1".
            EXPECT_EQ(shown->clip->getChild<TextField>("txtTitle")->text(), "Game " + std::to_string(i + 1));
        }
    }
};

// One list length with its scroll range; arrows tells whether the list is long enough to scroll at
// all.
struct LimitCase {
    const char* name;
    int games;
    bool arrows;
    double lowest;  // the container's y with the last game in view
};

class MoreGamesLimitTest : public MoreGamesViewTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(MoreGamesLimitTest, TheListScrollsBetweenItsFirstAndLastGame) {
    const auto& c = GetParam();
    openWith(c.games);
    EXPECT_EQ(view().contY(), View::kContTop);
    EXPECT_FALSE(view().upArrowShown());
    EXPECT_EQ(view().downArrowShown(), c.arrows);

    // Forty frames of 90 make 3600 stage pixels, against a longest travel of 384 + 1333 = 1717
    // container units, so the drag runs into the limit instead of stopping short of it.
    dragList(-90, 40);
    EXPECT_EQ(view().contY(), c.lowest) << "a long drag up stops at the last game";
    // At the end of a scrolling list the arrows have swapped: up is shown and down is hidden. A
    // list that cannot scroll shows neither at both ends.
    EXPECT_EQ(view().upArrowShown(), c.arrows);
    EXPECT_FALSE(view().downArrowShown());

    dragList(90, 40);
    EXPECT_EQ(view().contY(), View::kContTop) << "a long drag down stops at the first game";
}

// Nine games bottom out at 75, and each further game lowers the limit by one row of 128: eleven
// give 75 - 256 = -181, twenty give 75 - 1408 = -1333. Eight games have 384 as both start and
// limit.
INSTANTIATE_TEST_SUITE_P(Lists, MoreGamesLimitTest,
                         ::testing::Values(LimitCase{"EightGamesStayPut", 8, false, 384},
                                           LimitCase{"NineGames", 9, true, 75},
                                           LimitCase{"ElevenGames", 11, true, 75 - 128 * 2},
                                           LimitCase{"TwentyGames", 20, true, -1333}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoreGamesViewTest, TheLastRowShowsTheLastGameAtTheEndOfALongList) {
    openWith(20);
    dragList(-90, 40);
    ASSERT_EQ(view().contY(), -1333);
    const View::Row* last = nullptr;
    // Only visible rows count, and the one with the highest index is taken since the order of
    // rows() says nothing about the order on screen.
    for (const auto* row : view().rows())
        if (row->clip->visible() && (!last || row->inx > last->inx)) last = row;
    ASSERT_TRUE(last);
    EXPECT_EQ(last->inx, 19);
    EXPECT_EQ(last->clip->getChild<TextField>("txtTitle")->text(), "Game 20");
}

TEST_F(MoreGamesViewTest, AHeldArrowMovesTheList32PixelsAFrame) {
    openWith(20);
    const auto down = h.centreOf(*view().downArrow());
    h.pointerDown(down.x, down.y);
    h.advanceFrames(1);
    EXPECT_EQ(view().contY(), View::kContTop - 32);
    h.advanceFrames(1);
    EXPECT_EQ(view().contY(), View::kContTop - 64);
    h.pointerUp(down.x, down.y);
    // Taken after the release and before the next frame, so glide is the movement of exactly one
    // frame without the button held.
    double before = view().contY();
    h.advanceFrames(1);
    const double glide = before - view().contY();
    EXPECT_GT(glide, 0) << "let go, the list glides on";
    EXPECT_LT(glide, 32);
    ASSERT_TRUE(h.advanceUntil(
        [&] {
            // The first poll compares with the position from before the glide, so it cannot report
            // rest at once. Each poll then stores its position for the next, and rest means two
            // polls in a row saw the same y.
            const bool still = view().contY() == before;
            before = view().contY();
            return still;
        },
        120))
        << "and comes to rest";
    EXPECT_TRUE(taps.empty());
}

// The distance a pointer travels during a press, and whether the press still counts as a tap.
struct TapCase {
    const char* name;
    double drag;  // pixels in the one frame between press and release
    bool opens;
};

class MoreGamesTapTest : public MoreGamesViewTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MoreGamesTapTest, OnlyATapWithoutAScrollOpensTheGame) {
    const auto& c = GetParam();
    // Nine games is the shortest list here that can scroll, so a drag really has something to
    // move.
    openWith(9);
    const double y = rowY(2);
    h.pointerDown(400, y);
    h.advanceFrames(1);
    h.pointerMove(400, y - c.drag);
    h.advanceFrames(1);
    h.pointerUp(400, y - c.drag);
    // Display index 2 holds game 3 of campaign 7, hence the key "7_3". Comparing the whole vector
    // also rules out a second report of the same tap.
    EXPECT_EQ(taps, c.opens ? std::vector<std::string>{"7_3"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Drags, MoreGamesTapTest,
                         ::testing::Values(TapCase{"Still", 0, true}, TapCase{"SmallDrag", 2, true},
                                           TapCase{"ThreePixels", 3, true},
                                           TapCase{"OverThreePixels", 5, false},
                                           TapCase{"LongDrag", 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pointer jumps from row 1 to row 3 with no move event between, so what blocks the tap is the
// differing row and not a drag reported on the way.
TEST_F(MoreGamesViewTest, AReleaseOnAnotherRowThanThePressedOneOpensNothing) {
    openWith(9);
    h.pointerDown(400, rowY(1));
    h.advanceFrames(1);
    h.pointerUp(400, rowY(3));
    EXPECT_TRUE(taps.empty());
}

TEST_F(MoreGamesViewTest, TheCloseButtonClosesTheOpenPanelOnce) {
    openWith(9);
    ASSERT_TRUE(view().skin().stage());
    // The button's place is read while the panel is open, as closing moves the skin to kClosedX
    // and off the stage.
    const auto close = h.centreOf(*view().closeButton());
    h.tap(close.x, close.y);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(view().skin().stage());
    EXPECT_EQ(view().skin().x(), View::kClosedX);
    EXPECT_FALSE(panel->hide()) << "closing a closed panel reports it was not open";
    // The second hide must not run the dismissed callback again.
    EXPECT_EQ(dismissed, 1);
}

TEST_F(MoreGamesViewTest, TheSkinCoversTheStageAtItsDesignSize) {
    openWith(3);
    // Each axis has its own scale, so a stage of other proportions stretches the skin rather than
    // leaving borders.
    EXPECT_DOUBLE_EQ(view().skin().scaleX(), h.stage().stageWidth() / View::kDesignWidth);
    EXPECT_DOUBLE_EQ(view().skin().scaleY(), h.stage().stageHeight() / View::kDesignHeight);
    EXPECT_EQ(h.stage().getChildIndex(&view().skin()), h.stage().numChildren() - 1) << "on top of the stage";
}

TEST_F(MoreGamesViewTest, AFeaturedGameShowsItsBadgeAndARowWithoutIconItsLoadingCircle) {
    makePanel();
    panel->newGamesListFromServer(list(3, 2));
    ASSERT_TRUE(panel->show(h.stage()));
    // These frames run without the waits of runUntil, so row 0 is still looked at in its loading
    // state.
    h.advanceFrames(3);
    const auto& rows = view().rows();
    EXPECT_FALSE(rows[0]->clip->getChild<MovieClip>("featured")->visible());
    EXPECT_TRUE(rows[1]->clip->getChild<MovieClip>("featured")->visible());
    auto circle = rows[0]->clip->getChild<MovieClip>("loadingCircle");
    EXPECT_TRUE(circle->visible());
    // The frame number is kept to show that one stage frame changes it; the check against
    // kLoadingCircleFrames bounds the animation.
    const int frame = circle->currentFrame();
    h.advanceFrames(1);
    EXPECT_NE(circle->currentFrame(), frame) << "the circle turns";
    EXPECT_LT(circle->currentFrame(), View::kLoadingCircleFrames);

    ASSERT_TRUE(runUntil([&] { return allIconsShown(); }));
    EXPECT_FALSE(circle->visible());
    EXPECT_TRUE(rows[0]->icon->visible());
    EXPECT_EQ(rows[0]->icon->bitmapData(), panel->getGameInfo(0)->icon_bmp);
}

}  // namespace tov::testing
