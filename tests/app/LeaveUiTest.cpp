/*
 * Drives the resume and leave dialog through a harness with focus changes, keys and taps, and
 * checks which panel is up, what the shell was told about sound and which events were sent. A loss
 * of focus mutes and raises the resume panel, which stays until it is tapped or Back swaps it for
 * the leave panel. The fake host carries the flags that excuse a loss of focus and records the
 * sound calls, while the fixture records the dialog's events in order. The dialog puts itself on
 * the stage, so the fixture never adds it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LeaveUi.h"
#include "platform/core/KeyboardEvent.h"
#include "platform/core/NativeApplication.h"
#include "platform/host/Harness.h"
#include "platform/render/TextField.h"
#include "promo/Kelvaro.h"
#include "promo/KelvaroBanner.h"
#include "tests/app/FakeShellHost.h"
#include "tests/app/GameLibraryTest.h"
#include "tov/BuildConfig.h"

namespace tov {
namespace {

using Sound = std::vector<bool>;

// The dialog of the game's drawing on the headless stage, over one plain screen.
class LeaveUiTest : public test::GameLibraryTest {
protected:
    void SetUp() override {
        GameLibraryTest::SetUp();
        screen->setName("screen");
        h.stage().addChild(screen);
        ui = std::make_shared<LeaveUi>(h.runtime().stagePtr(), host);
        // The listeners are attached before any input, so the list holds the events from the first
        // one on. Tests compare it whole, which also shows that no other of these four was sent.
        for (const char* type : {LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_LEAVE_OPEN,
                                 LeaveUi::EVENT_RESUME_CLOSE, LeaveUi::EVENT_LEAVE_CLOSE})
            ui->addEventListener(type, [this, type](Event&) { events.push_back(type); });
        h.advanceFrames(1);
    }
    // The stage shares ownership of the dialog while it is up, so both references are let go
    // before the base fixture is torn down.
    void TearDown() override {
        h.stage().removeChildren();
        ui.reset();
        GameLibraryTest::TearDown();
    }

    void loseFocus() {
        h.deactivate();
        h.advanceFrames(1);
    }
    void regainFocus() {
        h.activate();
        h.advanceFrames(1);
    }
    // Returns true when nobody prevented the key's default action, as the harness reports it. The
    // extra frame lets the dialog settle before the panels are examined.
    bool press(const char* key) {
        const bool notPrevented = h.key(keyCode(key));
        h.advanceFrames(1);
        return notPrevented;
    }
    // Any name not listed, "Letter" among them, gives the letter a, so a key name has to be
    // spelled exactly as here to reach its own code.
    static std::uint32_t keyCode(const std::string& key) {
        if (key == "Back") return Keyboard::BACK;
        if (key == "Menu") return Keyboard::MENU;
        if (key == "Search") return Keyboard::SEARCH;
        if (key == "Space") return Keyboard::SPACE;
        return 'a';
    }
    void tapAt(const DisplayObject& object) {
        const Point at = h.centreOf(object);
        h.tap(at.x, at.y);
        h.advanceFrames(1);
    }
    // Looks only among the direct children of the leave panel. A failed assertion here leaves this
    // helper but not the calling test, which goes on to its own checks.
    void pressButton(const char* name) {
        auto button = ui->leavePanel().getChildByName(name);
        ASSERT_TRUE(button) << name;
        const Point at = h.centreOf(*button);
        h.pointerDown(at.x, at.y);
        h.pointerUp(at.x, at.y);
        h.advanceFrames(1);
    }
    // Both panels belong to one dialog, so being up means that it is on the stage with this panel
    // visible and the other one hidden.
    bool resumeUp() const {
        return ui->isOnStage() && ui->resumePanel().visible() && !ui->leavePanel().visible();
    }
    bool leaveUp() const {
        return ui->isOnStage() && ui->leavePanel().visible() && !ui->resumePanel().visible();
    }
    // Compares by identity among the stage's direct children, so a dialog added twice would count
    // as 2.
    int dialogsOnStage() {
        int n = 0;
        for (int i = 0; i < h.stage().numChildren(); ++i) n += h.stage().getChildAt(i).get() == ui.get();
        return n;
    }

    // Members are destroyed in reverse order, so the dialog goes before the host and the harness
    // it was built on.
    Harness h;
    // Tests change its flags after the dialog has been built, and the dialog has to see the new
    // values. Its sound list gets false for a mute and true for sound on again.
    test::FakeShellHost host;
    std::shared_ptr<MovieClip> screen = std::make_shared<MovieClip>();
    std::shared_ptr<LeaveUi> ui;
    std::vector<std::string> events;
};

TEST_F(LeaveUiTest, StartsOffTheStageAndHidden) {
    EXPECT_FALSE(ui->isOnStage());
    EXPECT_FALSE(ui->visible());
    EXPECT_FALSE(ui->resumeOn);
    EXPECT_FALSE(ui->backgroundMode);
    EXPECT_TRUE(host.sound.empty());
}

// The promotion banner in the dialog's banner area, scaled with the dialog (1216 x 729 on the stage).
TEST_F(LeaveUiTest, ThePanelsAskForAPromotionBannerInTheirBannerArea) {
    // The promotion has to be set up before Back opens the panel, as it is the opening that asks
    // for the banner. It is disposed of at the end because it is shared by the whole process.
    Kelvaro::initWithData(build::kGameKey, 2, 0);
    press("Back");
    ASSERT_NE(Kelvaro::banner(), nullptr);
    const auto& layout = Kelvaro::banner()->layout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->type, "horizontal");
    // The panel is drawn at 800 x 480 and scaled by 1216 / 800 = 1.52 across and 729 / 480 =
    // 1.51875 down. Divided by these, the area is at 206, 300 and measures 386 x 148 in the
    // panel's own units.
    EXPECT_NEAR(layout->x, 313.12, 0.01);
    EXPECT_NEAR(layout->y, 455.625, 0.01);
    EXPECT_NEAR(layout->width, 586.72, 0.01);
    EXPECT_NEAR(layout->height, 224.775, 0.01);
    EXPECT_NEAR(layout->cont_x, 15.04, 0.01);
    EXPECT_NEAR(layout->cont_width, 558.14, 0.01);
    EXPECT_NEAR(layout->cont_height, 197.80, 0.01);
    EXPECT_NEAR(layout->thumb_size, 182.03, 0.01);
    Kelvaro::dispose();
}

TEST_F(LeaveUiTest, ALossOfFocusMutesAndLeavesTheResumePanelUntilItIsTapped) {
    loseFocus();
    EXPECT_EQ(host.sound, Sound{false});
    EXPECT_TRUE(ui->backgroundMode);
    EXPECT_TRUE(ui->resumeOn);
    EXPECT_TRUE(resumeUp());
    // The dialog is centred on the 1280 x 768 stage: (1280 - 1216) / 2 = 32 and (768 - 729) / 2 =
    // 19.5.
    EXPECT_DOUBLE_EQ(ui->x(), 32);
    EXPECT_DOUBLE_EQ(ui->y(), 19.5);

    regainFocus();
    EXPECT_FALSE(ui->backgroundMode);
    EXPECT_TRUE(resumeUp()) << "the panel waits for its tap, not for the focus";

    tapAt(ui->resumePanel());
    EXPECT_FALSE(ui->isOnStage());
    EXPECT_FALSE(ui->resumeOn);
    // The sound comes back with the tap; the return of the focus alone added nothing to the list.
    EXPECT_EQ(host.sound, (Sound{false, true}));
    EXPECT_EQ(events, (std::vector<std::string>{LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_RESUME_CLOSE}));
}

// The two flags by which the host announces that a loss of focus is expected. Either of them is
// enough.
struct ExpectedLoss {
    const char* what;
    bool preloaderActive;
    bool chartBoostInterstitial;
};

class LeaveUiExpectedLossTest : public LeaveUiTest, public ::testing::WithParamInterface<ExpectedLoss> {};

// The store flag is used up by the loss it covers. The case with both flags set shows that it is
// cleared even when the preloader flag would have excused the loss alone.
TEST_P(LeaveUiExpectedLossTest, RaisesNoPanelAndLeavesTheSoundAlone) {
    host.preloaderActive = GetParam().preloaderActive;
    host.chartBoostInterstitial = GetParam().chartBoostInterstitial;
    loseFocus();
    regainFocus();
    EXPECT_FALSE(ui->isOnStage());
    EXPECT_FALSE(ui->resumeOn);
    EXPECT_TRUE(host.sound.empty());
    EXPECT_FALSE(host.chartBoostInterstitial) << "an ad or a store page covers one loss of focus only";
}

INSTANTIATE_TEST_SUITE_P(Waits, LeaveUiExpectedLossTest,
                         ::testing::Values(ExpectedLoss{"PreloaderOrInterstitial", true, false},
                                           ExpectedLoss{"StoreVisit", false, true},
                                           ExpectedLoss{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LeaveUiTest, TheLossAfterAStoreVisitShowsTheResumePanel) {
    host.chartBoostInterstitial = true;
    loseFocus();
    regainFocus();
    ASSERT_FALSE(ui->isOnStage());
    // The first loss spent the flag, so this second one is treated as an ordinary loss.
    loseFocus();
    EXPECT_TRUE(resumeUp());
    EXPECT_EQ(host.sound, Sound{false});
}

// Back replaces the resume panel and ends resumeOn, so No has nothing to resume: the sound stays
// muted and no close event is sent.
TEST_F(LeaveUiTest, BackOnTheResumePanelSwitchesToLeaveAndNoClosesWithTheSoundStillOff) {
    loseFocus();
    regainFocus();
    ASSERT_TRUE(resumeUp());
    EXPECT_FALSE(press("Back"));
    EXPECT_TRUE(leaveUp());
    EXPECT_FALSE(ui->resumeOn);

    pressButton("leaveui_no");
    EXPECT_FALSE(ui->isOnStage());
    EXPECT_FALSE(ui->resumeOn);
    EXPECT_EQ(host.sound, Sound{false}) << "no touches no sound";
    EXPECT_FALSE(NativeApplication::instance().exitRequested());
    EXPECT_EQ(events, (std::vector<std::string>{LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_LEAVE_OPEN}));
}

TEST_F(LeaveUiTest, YesEndsTheRun) {
    press("Back");
    pressButton("leaveui_yes");
    EXPECT_TRUE(NativeApplication::instance().exitRequested());
    // The request sits in an instance shared by the process, so it is cleared for the tests that
    // run after this one.
    NativeApplication::instance().clearExitRequest();
}

// The sound field lists the calls expected from a single press; an empty list means that the sound
// was not touched.
struct KeyCase {
    const char* key;
    bool opensLeavePanel;
    bool defaultPrevented;
    Sound sound;
};

class LeaveUiKeyTest : public LeaveUiTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LeaveUiKeyTest, ActsOnTheKey) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(press(c.key), !c.defaultPrevented);
    EXPECT_EQ(leaveUp(), c.opensLeavePanel);
    EXPECT_EQ(host.sound, c.sound);
}

// Back and Menu both open the leave panel, but only Back has its default action prevented. Search
// does nothing, while Space and a letter mute without raising a panel.
INSTANTIATE_TEST_SUITE_P(Keys, LeaveUiKeyTest,
                         ::testing::Values(KeyCase{"Back", true, true, {}}, KeyCase{"Menu", true, false, {}},
                                           KeyCase{"Search", false, false, {}},
                                           KeyCase{"Space", false, false, {false}},
                                           KeyCase{"Letter", false, false, {false}}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(LeaveUiTest, BackPressedAgainKeepsOneDialogOnTop) {
    press("Back");
    h.stage().addChild(std::make_shared<MovieClip>());  // something put over it meanwhile
    // With the first press this makes six events. The dialog must move above the clip added
    // meanwhile, as the last child is drawn on top.
    for (int i = 0; i < 5; ++i) press("Back");
    EXPECT_EQ(dialogsOnStage(), 1);
    EXPECT_EQ(h.stage().getChildIndex(ui.get()), h.stage().numChildren() - 1);
    EXPECT_TRUE(leaveUp());
    EXPECT_EQ(events.size(), 6u) << "each Back announces the leave panel";
}

// Focus lost and regained from each state of the dialog.
class LeaveUiFocusTest : public LeaveUiTest, public ::testing::WithParamInterface<std::string> {};

// The name "closed" matches none of the branches, so that case starts from the untouched dialog.
TEST_P(LeaveUiFocusTest, EndsOnTheResumePanelWithOneDialog) {
    const std::string& from = GetParam();
    if (from == "resume") loseFocus();
    if (from == "leave") press("Back");
    if (from == "closedAfterNo") {
        press("Back");
        pressButton("leaveui_no");
    }
    // Getting to the "resume" state has already muted once, and that call must not be counted
    // below.
    host.sound.clear();
    for (int i = 0; i < 3; ++i) {
        loseFocus();
        regainFocus();
    }
    EXPECT_TRUE(resumeUp());
    EXPECT_TRUE(ui->resumeOn);
    EXPECT_FALSE(ui->backgroundMode);
    EXPECT_EQ(dialogsOnStage(), 1);
    // Three losses give three mutes even though the sound was off already, and no call turns it on
    // because the panel is never tapped.
    EXPECT_EQ(host.sound, (Sound{false, false, false}));
}

INSTANTIATE_TEST_SUITE_P(States, LeaveUiFocusTest,
                         ::testing::Values("closed", "resume", "leave", "closedAfterNo"),
                         [](const auto& info) { return info.param; });

TEST_F(LeaveUiTest, ExitingStopsTheSound) {
    h.exiting();
    EXPECT_EQ(host.sound, Sound{false});
}

// Run on its own (as ctest does), this is also the first use of the shared table in the process.
TEST_F(LeaveUiTest, ThePanelsReadTheGamesStringTable) {
    press("Back");
    auto exit = ui->leavePanel().getDescendant<TextField>("exit");
    // The dot walks down a level, to the field yes inside the button leaveui_yes.
    auto yes = ui->leavePanel().getDescendant<TextField>("leaveui_yes.yes");
    ASSERT_TRUE(exit && yes);
    EXPECT_EQ(exit->text(), "Exit the game?");
    EXPECT_EQ(yes->text(), "YES");
    // Only the leave panel has been opened, so the resume panel must have its text without ever
    // being shown.
    auto resume = ui->resumePanel().getDescendant<TextField>("resume");
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->text(), "Resume the game");
}

// A zero in uiWidth or uiHeight leaves that side to be worked out by the dialog; width and height
// are the results expected.
struct SizeCase {
    int uiWidth, uiHeight, width, height;
};

class LeaveUiSizeTest : public LeaveUiTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LeaveUiSizeTest, StretchesThePanelsToTheDialogSize) {
    const SizeCase& c = GetParam();
    // A second dialog beside the fixture's own, measured without being put on the stage.
    LeaveUi sized(h.runtime().stagePtr(), host, c.uiWidth, c.uiHeight);
    EXPECT_EQ(sized.dialogWidth(), c.width);
    EXPECT_EQ(sized.dialogHeight(), c.height);
    for (MovieClip* panel : {&sized.resumePanel(), &sized.leavePanel()}) {
        EXPECT_DOUBLE_EQ(panel->scaleX(), c.width / 800.0);
        EXPECT_DOUBLE_EQ(panel->scaleY(), c.height / 480.0);
    }
}

// One given side sets the other in the 800 x 480 shape: a height of 333 gives 333 * 800 / 480 =
// 555. With neither given the width is 1216, and 1216 * 480 / 800 = 729.6 is cut to 729. With both
// given the shape may change: 640 x 300 scales by 0.8 across and 0.625 down.
INSTANTIATE_TEST_SUITE_P(Sizes, LeaveUiSizeTest,
                         ::testing::Values(SizeCase{0, 0, 1216, 729}, SizeCase{1000, 0, 1000, 600},
                                           SizeCase{0, 600, 1000, 600}, SizeCase{0, 333, 555, 333},
                                           SizeCase{640, 300, 640, 300}));

}  // namespace
}  // namespace tov
