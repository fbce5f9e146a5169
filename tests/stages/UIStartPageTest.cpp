#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "stages/StageInterstitial.h"
#include "stages/StandInRoot.h"
#include "stages/UIStartPage.h"

namespace tov {
namespace {

// An ad network that shows what it is asked to and lets the test end the ad.
struct FakeInterstitials : StageInterstitial {
    bool supported = true;
    // Counts requests only. Showing an ad fires no event, so the page stays in its waiting state
    // until the test dispatches one.
    int shown = 0;
    EventDispatcher dispatcher;
    bool isSupported() const override { return supported; }
    void showInterstitialAd(bool) override { ++shown; }
    EventDispatcher& events() override { return dispatcher; }
};

// The start page on a stand-in root, which records the sound switch, the full-screen wait flag
// and the hand-overs.
class UIStartPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        // The shared library outlives a test, so only the first test that finds none installs it.
        if (!Library::shared()) {
            ASSERT_TRUE(Library::installGameLibrary(std::cerr));
        }
        page = Library::shared()->createAs<UIStartPage>(UIStartPage::kLinkage);
        ASSERT_NE(page, nullptr);
        // The ads and the page are in place before the root joins the stage, so the page finds
        // both when it first appears.
        root->setInterstitials(&ads);
        root->host(page);
        h.stage().addChild(root);
    }
    void TearDown() override { h.stage().removeChild(root.get()); }
    void tapPlay() {
        auto play = page->getChildByName("playBtn");
        // The centre is worked out at the moment of the tap, so this also hits the button while it
        // is still off its final place.
        h.tap(h.centreOf(*play).x, h.centreOf(*play).y);
    }
    const std::vector<StageHandover>& handovers() { return root->card().handovers(); }

    Harness h;
    // The root is given this object's address, so it is declared before the root and destroyed
    // after it.
    FakeInterstitials ads;
    std::shared_ptr<StandInRoot> root = std::make_shared<StandInRoot>();
    std::shared_ptr<UIStartPage> page;
};

TEST_F(UIStartPageTest, ThePartsComeInFromOffScreenToWhereTheyAreDrawn) {
    // Long enough for the entrance to finish, so the positions read next are the resting ones.
    h.advanceMs(2500);
    h.stage().removeChild(root.get());
    const double titleY = page->getChildByName("titleMc")->y();
    const double moreX = page->getChildByName("moreBtn")->x();
    const double girlX = page->getChildByName("girlMc")->x();
    // The second visit shows that the entrance starts again from the off-screen positions when the
    // root returns to the stage.
    for (int visit = 0; visit < 2; ++visit) {
        h.stage().addChild(root);
        EXPECT_EQ(page->getChildByName("titleMc")->y(), UIStartPage::kTitleFromY);
        EXPECT_EQ(page->getChildByName("girlMc")->x(), UIStartPage::kGirlFromX);
        h.advanceMs(900);
        EXPECT_EQ(page->getChildByName("moreBtn")->x(), UIStartPage::kMoreFromX)
            << "the button waits a second";
        // Now 1100 ms into the visit: title and girl have arrived, while the button, which started
        // at 1000 ms, is on its way and still turned.
        h.advanceMs(200);
        EXPECT_EQ(page->getChildByName("titleMc")->y(), titleY);
        EXPECT_EQ(page->getChildByName("girlMc")->x(), girlX);
        EXPECT_NE(page->getChildByName("moreBtn")->rotation(), 0) << "it rolls in";
        // At 2100 ms the button has come to rest as well.
        h.advanceMs(1000);
        EXPECT_EQ(page->getChildByName("moreBtn")->x(), moreX);
        h.stage().removeChild(root.get());
    }
}

// How the ad ends: either event leads on, once, even when the other follows.
class UIStartPageAdEndTest : public UIStartPageTest,
                             public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(UIStartPageAdEndTest, PlayShowsOneInterstitialAndLeadsOnOnceItEnds) {
    h.advanceMs(2500);
    for (int i = 0; i < 3; ++i) tapPlay();
    EXPECT_EQ(ads.shown, 1) << "play acts once per visit";
    // One call, with false: sound goes off for the ad and is not switched back yet.
    EXPECT_EQ(root->soundCalls(), std::vector<bool>{false});
    EXPECT_TRUE(root->preloaderActive());
    EXPECT_TRUE(handovers().empty()) << "the map waits for the ad";
    ads.dispatcher.dispatchEvent(GetParam().first);
    // The other end event follows the first. A listener still attached would add a second
    // hand-over and a third sound call.
    ads.dispatcher.dispatchEvent(GetParam().second);
    EXPECT_EQ(handovers(), (std::vector<StageHandover>{{"hairsalon", 2, 1}}));
    EXPECT_EQ(root->soundCalls(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(root->preloaderActive());
    EXPECT_FALSE(page->waitingForAd());
}

// Both orders of the two events, so each is tried as the one that leads on and as the late one.
INSTANTIATE_TEST_SUITE_P(
    Ends, UIStartPageAdEndTest,
    ::testing::Values(std::pair{StageInterstitial::SCREEN_DISMISSED, StageInterstitial::FAILED_LOAD},
                      std::pair{StageInterstitial::FAILED_LOAD, StageInterstitial::SCREEN_DISMISSED}));

TEST_F(UIStartPageTest, WithoutAnAdNetworkPlayLeadsStraightToTheMap) {
    ads.supported = false;
    // No time has passed since the page appeared, so play already works during the entrance. The
    // second tap must not add a hand-over.
    tapPlay();
    tapPlay();
    EXPECT_EQ(ads.shown, 0);
    EXPECT_TRUE(root->soundCalls().empty());
    EXPECT_EQ(handovers(), (std::vector<StageHandover>{{"hairsalon", 2, 1}}));
}

TEST_F(UIStartPageTest, APageThatGoesWhileItWaitsForTheAdStopsListening) {
    tapPlay();
    // The page is taken off the root and the test's own reference is dropped, so the event below
    // comes after the page has gone.
    root->host(nullptr);
    page.reset();
    ads.dispatcher.dispatchEvent(StageInterstitial::SCREEN_DISMISSED);
    EXPECT_TRUE(handovers().empty());
}

}  // namespace
}  // namespace tov
