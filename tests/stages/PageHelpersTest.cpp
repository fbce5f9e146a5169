/*
 * Drives the small helpers around the stage pages: how buttons react to hover and press, how a
 * held tool follows the pointer, how game data returns to its defaults, and how stages are layered
 * and handed over. The button and cursor tests run a Harness, moving the pointer in stage
 * coordinates and reading the clips back, while the others call their objects directly. Button
 * mode, cursor and game data are reached through shared instances or static members, so the cursor
 * and data tests put their state back when they finish.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/MouseEvent.h"
#include "platform/core/MovieClip.h"
#include "platform/host/Harness.h"
#include "stages/ButtonMode.h"
#include "stages/Cursor.h"
#include "stages/GameData.h"
#include "stages/NextStageCard.h"
#include "stages/StandInRoot.h"
#include "stages/TranstionEvent.h"

namespace tov {
namespace {

// The box is drawn from the clip's own origin, so it covers x to x + 100 and y to y + 60 in its
// parent. The pointer positions in the tests depend on that.
std::shared_ptr<MovieClip> boxClip(const std::string& name, double x, double y) {
    auto clip = std::make_shared<MovieClip>();
    clip->setName(name);
    clip->graphics().beginFill(0x3366CC);
    clip->graphics().drawRect(0, 0, 100, 60);
    clip->graphics().endFill();
    clip->setPosition(x, y);
    return clip;
}

// Buttons named "bs_1".."bs_3" in a page on the stage.
class ButtonModeTest : public ::testing::Test {
protected:
    Harness harness;
    std::shared_ptr<MovieClip> page = std::make_shared<MovieClip>();

    // The buttons start at x 150, 300 and 450. The label of bs_1 spans 160 to 260, past its
    // button's edge at 250 but short of bs_2, so a pointer position meets at most one button.
    void SetUp() override {
        for (int i = 1; i <= 3; ++i) {
            auto button = boxClip("bs_" + std::to_string(i), 150.0 * i, 100);
            button->addChild(boxClip("label", 10, 10));
            page->addChild(button);
        }
        harness.stage().addChild(page);
    }
    // The result is dereferenced unchecked, so i must be 1 to 3.
    MovieClip& button(int i) { return *page->getChild<MovieClip>("bs_" + std::to_string(i)); }
};

TEST_F(ButtonModeTest, PrefixedChildrenTakeInputAsOneAndGlowWhileHovered) {
    ButtonMode::getInstance().setButtonMode(page.get(), "bs_", 1, 2);
    EXPECT_TRUE(button(1).buttonMode());
    EXPECT_FALSE(button(1).mouseChildren());
    EXPECT_FALSE(button(3).buttonMode()) << "outside the range";

    std::string target;
    // The page hears the press by bubbling, so target() still tells which object was hit: the
    // button, since its children take no mouse input.
    page->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        if (auto* o = dynamic_cast<DisplayObject*>(e.target())) target = o->name();
    });
    harness.pointerMove(175, 125);  // over bs_1's label
    ASSERT_EQ(button(1).filters().size(), 1u);
    EXPECT_EQ(button(1).filters()[0].color, 0xFFF000u);
    harness.pointerDown(175, 125);
    EXPECT_EQ(target, "bs_1") << "a press on the label reaches handlers as the button";
    harness.pointerMove(10, 10);
    EXPECT_TRUE(button(1).filters().empty());
}

TEST_F(ButtonModeTest, RepeatedOrEmptyCallsChangeNothing) {
    // A first index above the last is an empty range, so even the two ends stay untouched.
    ButtonMode::getInstance().setButtonMode(page.get(), "bs_", 3, 1);
    EXPECT_FALSE(button(1).buttonMode());
    EXPECT_FALSE(button(3).buttonMode());

    ButtonMode::getInstance().setButtonMode(&button(2));
    // A second set of hover handlers would show up as two filters below, or as one left behind
    // after the pointer leaves.
    ButtonMode::getInstance().setButtonMode(&button(2));
    harness.pointerMove(325, 125);
    EXPECT_EQ(button(2).filters().size(), 1u);
    harness.pointerMove(10, 10);
    EXPECT_TRUE(button(2).filters().empty());
    ButtonMode::getInstance().setButtonMode(nullptr);
}

class CursorTest : public ::testing::Test {
protected:
    Harness harness;
    std::shared_ptr<MovieClip> layer = std::make_shared<MovieClip>();
    void SetUp() override {
        layer->setPosition(100, 50);
        harness.stage().addChild(layer);
    }
    // The cursor is shared by all tests, so a tool still held here would carry over into the next
    // one.
    void TearDown() override { Cursor::getInstance().setCursor(nullptr); }
    std::shared_ptr<MovieClip> tool(const std::string& name) {
        auto clip = boxClip(name, 0, 0);
        layer->addChild(clip);
        return clip;
    }
};

TEST_F(CursorTest, TheToolFollowsThePointerInItsParentsCoordinates) {
    auto comb = tool("comb");
    Cursor::getInstance().setCursor(comb);
    harness.pointerMove(400, 300);
    harness.advanceFrames(1);
    // The layer stands at 100, 50, so the stage point 400, 300 becomes 300, 250 inside it.
    EXPECT_DOUBLE_EQ(comb->x(), 300);
    EXPECT_DOUBLE_EQ(comb->y(), 250);
    EXPECT_FALSE(comb->mouseEnabled()) << "taps pass through a tool by default";
    EXPECT_EQ(Cursor::getInstance().getCursor(), comb);
}

TEST_F(CursorTest, ASecondToolSendsTheFirstOutOfSight) {
    auto comb = tool("comb");
    auto brush = tool("brush");
    Cursor::getInstance().setCursor(comb);
    // The second argument lets the tool take mouse input, which is off otherwise.
    Cursor::getInstance().setCursor(brush, true);
    EXPECT_DOUBLE_EQ(comb->x(), Cursor::kOutOfSight);
    EXPECT_TRUE(brush->mouseEnabled());
    harness.pointerMove(200, 100);
    harness.advanceFrames(1);
    EXPECT_DOUBLE_EQ(comb->x(), Cursor::kOutOfSight) << "the first tool no longer follows";
    EXPECT_DOUBLE_EQ(brush->x(), 100);
}

TEST_F(CursorTest, DroppingLeavesTheToolWhereItStands) {
    Cursor::getInstance().setCursor(nullptr);  // nothing held: nothing happens
    EXPECT_EQ(Cursor::getInstance().getCursor(), nullptr);
    auto comb = tool("comb");
    Cursor::getInstance().setCursor(comb);
    harness.pointerMove(300, 200);
    harness.advanceFrames(1);
    Cursor::getInstance().removeCursorEvent();
    harness.pointerMove(600, 500);
    harness.advanceFrames(2);
    // Still the place from the pointer at 300, 200; a tool that kept following would now be at
    // 500, 450.
    EXPECT_DOUBLE_EQ(comb->x(), 200);
    EXPECT_DOUBLE_EQ(comb->y(), 150);
    EXPECT_EQ(Cursor::getInstance().getCursor(), nullptr);
}

TEST(GameDataTest, ResetGivesFreshDefaultsThatLaterChangesLeaveAlone) {
    GameData::TPL_DATA[5] = 3;
    GameData::reset();
    EXPECT_EQ(GameData::TPL_DATA, GameData::recordDatas);
    // If reset() shared storage with the defaults instead of copying them, this write would change
    // recordDatas too.
    GameData::TPL_DATA[1] = 2;
    EXPECT_EQ(GameData::recordDatas[1], 1);
    // The data is static, so the changed entry is undone for whatever runs next.
    GameData::reset();
}

TEST(StandInRootTest, TheDressUpSceneStaysUnderTheHostedStage) {
    StandInRoot root;
    auto dressUp = std::make_shared<MovieClip>();
    auto page = std::make_shared<MovieClip>();
    root.setBgMc(dressUp);
    root.host(page);
    // A lower child index is drawn earlier and so lies underneath.
    EXPECT_LT(root.getChildIndex(dressUp.get()), root.getChildIndex(page.get()));
    root.host(std::make_shared<MovieClip>());
    EXPECT_EQ(root.getChildIndex(dressUp.get()), 0) << "a new stage keeps the scene under it";
    EXPECT_EQ(root.bgMc(), dressUp);
}

TEST(NextStageCardTest, UncoveringTellsTheMapsListenersOnce) {
    NextStageCard card;
    int fullOut = 0;
    card.events().addEventListener(TranstionEvent::FULL_OUT, [&](Event&) { ++fullOut; });
    card.work("game1", 2, 3);
    EXPECT_EQ(fullOut, 0) << "a hand-over alone does not uncover";
    card.uncover();
    EXPECT_EQ(fullOut, 1);
}

}  // namespace
}  // namespace tov
