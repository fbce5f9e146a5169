/*
 * Runs the settings button against a live root clip, from marker to corner frame. A test stores
 * the agreement and starts through startWith, then place puts a marker on the shared screen and
 * returns the button that one frame later hangs under it. The checks then follow the button's
 * corner into the menu frame, the position on the stage and the slots that hold the main privacy
 * and consent buttons. The later tests cover the button's end, its idle behaviour and a marker
 * shown before any start.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

#include "privacy/BtnConfigMc.h"
#include "privacy/privacyTxtMc.h"
#include "tests/privacy/ConsentFixture.h"

namespace tov {
namespace {

// Settings buttons placed by privacyTxtMc markers on a screen of the root, after a start with
// a stored agreement (the consent button shown or not, as stored).
class SettingsButtonTest : public testing::ConsentFixture {
protected:
    // The agreement has to be stored before start, which is when it is read. The screen made with
    // the fixture is replaced by a filled one of 1280 x 768, and it goes in at index 0 so that it
    // lies under whatever the start has put on the root.
    void startWith(int consentButton) {
        storeAgreement(consentButton);
        start();
        h.advanceFrames(1);
        screen = std::make_shared<MovieClip>();
        screen->graphics().beginFill(0xD9F2F9);
        screen->graphics().drawRect(0, 0, 1280, 768);
        screen->graphics().endFill();
        root->addChildAt(screen, 0);
    }
    // The button appears only once a frame has run after the marker joined the screen, hence the
    // advance before the lookup. Without a holder the result is null, so callers assert it before
    // use. Earlier markers stay on the screen.
    std::shared_ptr<BtnConfig> place(double x, double y) {
        auto marker = std::make_shared<privacyTxtMc>();
        marker->setPosition(x, y);
        screen->addChild(marker);
        h.advanceFrames(1);
        auto holder = marker->getChild<BtnConfigMc>("BtnConfigMc");
        return holder ? holder->button : nullptr;
    }
    Point stagePosition(const BtnConfig& button) const { return button.localToGlobal({0, 0}); }

    std::shared_ptr<MovieClip> screen = std::make_shared<MovieClip>();
};

struct CornerCase {
    const char* name;
    double x, y;
    // Counted clockwise from the top left: 1 top left, 2 top right, 3 bottom right, 4 bottom left.
    int corner;
    bool shot;
};
// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuFrameTest : public SettingsButtonTest,
                      public ::testing::WithParamInterface<std::tuple<CornerCase, int>> {};

TEST_P(MenuFrameTest, TheMenuShowsTheFrameOfItsCornerAndOfTheConsentButton) {
    const auto& [c, consentButton] = GetParam();
    startWith(consentButton);
    auto button = place(c.x, c.y);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->corner(), c.corner);
    // Each corner owns two neighbouring frames, the first without and the second with the consent
    // button. Corner 3 with consent gives 1 + 2 * 2 + 1 = 6, so the menu needs frames 1 to 8.
    EXPECT_EQ(button->menu->currentFrame(), 1 + 2 * (c.corner - 1) + consentButton);
    EXPECT_FALSE(button->btnConfig->visible()) << "the gear as drawn stays hidden";
    EXPECT_TRUE(button->menu->visible());
    auto privacy = PrivacyPolicy::INS().btnMainPrivacy();
    EXPECT_EQ(privacy->parent(), button->menu->getChildByName("btnPrv").get());
    const Rect shown = privacy->getBounds(&h.stage());
    EXPECT_GE(shown.left(), 0);
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.right(), 1280);
    EXPECT_LE(shown.bottom(), 768);
    if (c.shot) {
        shot(std::string("settings-") + c.name + (consentButton ? "-with-consent" : "-privacy-only"));
    }
}

// The last two cases sit exactly on a middle line of the stage, x = 640 or y = 384, and pin the
// tie: a point on the line counts as left or upper, so both end in corner 1.
INSTANTIATE_TEST_SUITE_P(SettingsButton, MenuFrameTest,
                         ::testing::Combine(::testing::Values(CornerCase{"top-left", 120, 90, 1, true},
                                                              CornerCase{"top-right", 1160, 90, 2, true},
                                                              CornerCase{"bottom-right", 1160, 680, 3, true},
                                                              CornerCase{"bottom-left", 120, 680, 4, true},
                                                              CornerCase{"top-middle", 640, 90, 1, false},
                                                              CornerCase{"left-middle", 300, 384, 1, false}),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "top-left" becomes "top_left_PrivacyOnly".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + (std::get<1>(info.param) ? "_WithConsentButton" : "_PrivacyOnly");
                         });

TEST_F(SettingsButtonTest, WithTheMagnetAButtonAnywhereInItsQuarterEndsInTheCorner) {
    startWith(1);
    // Empty on the first pass, then the place of the previous button, so three different starting
    // points must give one and the same result.
    std::optional<Point> corner;
    // Three points left of 640 and below 384: one well inside the quarter, one near the corner and
    // one a pixel from both middle lines.
    for (const Point p : {Point{300, 500}, Point{20, 760}, Point{639, 385}}) {
        auto button = place(p.x, p.y);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->corner(), 4);
        const Point at = stagePosition(*button);
        const Rect gear = button->btnConfig->getBounds(&h.stage());
        // The margin is negative, so the button's origin lies 22 closer to the edges than half the
        // gear's size.
        const double m = -12 - 10;
        EXPECT_NEAR(at.x, gear.width / 2 + m, 1e-6);
        EXPECT_NEAR(at.y, 768 - (gear.height / 2 + m), 1e-6);
        if (corner) {
            EXPECT_NEAR(at.x, corner->x, 1e-6);
            EXPECT_NEAR(at.y, corner->y, 1e-6);
        }
        corner = at;
        EXPECT_DOUBLE_EQ(button->parent()->scaleX(), 0.75);
    }
    EXPECT_LT(corner->x, 40);
    EXPECT_GT(corner->y, 728);
}

TEST_F(SettingsButtonTest, TheNewestButtonTakesBothMainButtons) {
    startWith(1);
    auto first = place(100, 100);
    auto second = place(1180, 680);
    ASSERT_TRUE(first && second);
    // A display object has one parent at a time, so filling the second menu's slots must leave the
    // first menu's slots empty.
    for (const char* slot : {"btnPrv", "btnCns"}) {
        EXPECT_EQ(first->menu->getChild<DisplayObjectContainer>(slot)->numChildren(), 0) << slot;
        EXPECT_EQ(second->menu->getChild<DisplayObjectContainer>(slot)->numChildren(), 1) << slot;
    }
    EXPECT_EQ(PrivacyPolicy::INS().btnMainConsent()->parent(), second->menu->getChildByName("btnCns").get());
}

TEST_F(SettingsButtonTest, AButtonGoesWhenItsOwnerShowsAnotherFrameOrLeavesTheStage) {
    startWith(0);
    screen->setTotalFrames(2);
    // Both clips have two frames and are stopped, so that only the gotoAndStop below can change
    // the marker's frame.
    screen->stop();
    auto marker = std::make_shared<privacyTxtMc>();
    marker->setTotalFrames(2);
    marker->stop();
    screen->addChild(marker);
    h.advanceFrames(1);
    ASSERT_TRUE(marker->getChildByName("BtnConfigMc"));
    EXPECT_EQ(marker->getChildAt(marker->numChildren() - 1)->name(), "BtnConfigMc") << "on top of its owner";
    h.advanceFrames(3);
    EXPECT_TRUE(marker->getChildByName("BtnConfigMc"));
    marker->gotoAndStop(2);
    h.advanceFrames(1);
    EXPECT_FALSE(marker->getChildByName("BtnConfigMc"));

    auto other = std::make_shared<privacyTxtMc>();
    screen->addChild(other);
    h.advanceFrames(1);
    ASSERT_TRUE(other->getChildByName("BtnConfigMc"));
    // The second way out: this marker keeps its frame and only leaves the stage.
    screen->removeChild(other.get());
    h.advanceFrames(1);
    EXPECT_FALSE(other->getChildByName("BtnConfigMc"));
}

// The button watches its owner between the runtime's steps, not on every frame: a still
// screen with it sleeps, and it still goes when its owner moves on (the test above).
TEST_F(SettingsButtonTest, AStillScreenWithTheButtonSleeps) {
    consent.setPage(std::string(4000, 'r'));
    startWith(1);
    auto button = place(120, 90);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->hasEventListener(Event::ENTER_FRAME));
    EXPECT_TRUE(pumpUntil([&] { return h.runtime().idle(); }));
    // Idle has to last over further frames, and the button must still be on the stage, or its
    // absence would explain the sleep.
    h.advanceFrames(3);
    EXPECT_TRUE(h.runtime().idle());
    EXPECT_TRUE(button->isOnStage());
}

// There is no startWith here, so the marker goes straight onto the root.
TEST_F(SettingsButtonTest, AMarkerBeforeTheBootstrapAddsNothingAndSaysWhy) {
    auto marker = std::make_shared<privacyTxtMc>();
    root->addChild(marker);
    h.advanceFrames(1);
    EXPECT_EQ(marker->numChildren(), 0);
    EXPECT_TRUE(log->contains("Call init method first"));
}

}  // namespace
}  // namespace tov
