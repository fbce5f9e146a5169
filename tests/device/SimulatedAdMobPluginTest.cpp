/*
 * Drives the simulated ad network through loading, showing, clicking and closing, and compares the
 * order of callbacks and app switches with an expected trace. Time is virtual: plugin calls
 * schedule their effects on the runtime's scheduler, and ms() lets them happen. Steps such as 49
 * ms and then 1 ms pin an event to its exact moment. An ad has to be loaded before each showing,
 * because showing consumes it. The last test covers the desktop plugin, which offers no ads and
 * whose handles do nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/AdRequestBuilder.h"
#include "platform/device/DesktopAdMobPlugin.h"
#include "platform/device/SimulatedAdMobPlugin.h"
#include "platform/device/SimulatedAdScreen.h"

namespace tov {
namespace {

using Format = SimulatedAdMobPlugin::Format;

// A runtime, a simulated network whose clicks switch the runtime's app away and back, and a
// trace of every callback and life event in order.
class SimulatedAdMobPluginTest : public ::testing::Test {
protected:
    SimulatedAdMobPluginTest() { Log::setEchoToStderr(false); }

    Runtime runtime;
    // Shared by the ad callbacks and the app switch, so their relative order can be checked. It is
    // declared before the plugin and so destroyed after it, which keeps it valid for callbacks
    // that hold this fixture.
    std::vector<std::string> trace;
    // The two functions stand for the app losing and regaining the foreground, and 1000 is how
    // many milliseconds a click keeps it away.
    std::shared_ptr<SimulatedAppSwitch> appSwitch = std::make_shared<SimulatedAppSwitch>(
        [this] { trace.push_back("deactivate"); }, [this] { trace.push_back("activate"); }, 1000);
    SimulatedAdMobPlugin plugin{appSwitch};

    void ms(double n) { runtime.scheduler().advanceMs(n); }

    // The callbacks are given by position: loaded, error, opened, closed, left. The caller has to
    // keep the returned handle, because dropping it during a load silences the ad.
    std::shared_ptr<InterstitialAd> interstitial() {
        auto ad = plugin.createInterstitial();
        ad->setAdUnitId("unit-i");
        ad->setCallbacks({[this] { trace.push_back("loaded"); },
                          [this](int code) { trace.push_back("error " + std::to_string(code)); },
                          [this] { trace.push_back("opened"); }, [this] { trace.push_back("closed"); },
                          [this] { trace.push_back("left"); }});
        return ad;
    }

    std::shared_ptr<RewardedVideoAd> rewarded() {
        auto ad = plugin.createRewardedVideo();
        RewardedVideoAd::Callbacks callbacks;
        callbacks.loaded = [this] { trace.push_back("loaded"); };
        callbacks.opened = [this] { trace.push_back("opened"); };
        callbacks.videoStarted = [this] { trace.push_back("started"); };
        callbacks.closed = [this] { trace.push_back("closed"); };
        // The amount is cut to a whole number, so a reward reads as "reward 5 gems" in the trace.
        callbacks.reward = [this](double amount, const std::string& type) {
            trace.push_back("reward " + std::to_string(static_cast<int>(amount)) + " " + type);
        };
        ad->setCallbacks(callbacks);
        return ad;
    }

    // Brings an interstitial to the open state with the default timings: 200 ms covers the load
    // and 100 ms the opening. The trace is then cleared, so tests see just what follows.
    std::shared_ptr<InterstitialAd> shownInterstitial() {
        auto ad = interstitial();
        EXPECT_TRUE(ad->load(AdRequest{}));
        ms(200);
        EXPECT_TRUE(ad->show());
        ms(100);
        trace.clear();
        return ad;
    }
};

TEST_F(SimulatedAdMobPluginTest, LoadsFollowTheScriptThenTheDefault) {
    // Queued outcomes are used up in order, one for each load, and the default applies once the
    // queue is empty. Here the three loads fail after 50 ms, are refused, and succeed after 300
    // ms.
    plugin.loads(Format::Interstitial).queue(SimulatedAdScript::fails(AdMobPlugin::kErrorNoFill, 50));
    plugin.loads(Format::Interstitial).queue(SimulatedAdScript::refused());
    plugin.loads(Format::Interstitial).setDefault(SimulatedAdScript::loads(300));
    auto ad = interstitial();

    EXPECT_TRUE(ad->load(AdRequest{}));
    ms(49);
    EXPECT_TRUE(trace.empty());
    ms(1);
    EXPECT_EQ(trace, std::vector<std::string>{"error 3"});
    EXPECT_FALSE(ad->isLoaded());

    EXPECT_FALSE(ad->load(AdRequest{}));  // refused: no callback follows
    ms(1000);
    // The size is still 1, from the earlier error: a refusal shows in load()'s return value alone.
    EXPECT_EQ(trace.size(), 1u);

    EXPECT_TRUE(ad->load(AdRequest{}));
    ms(299);
    EXPECT_FALSE(ad->isLoaded());
    ms(1);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(trace.back(), "loaded");
    // The refused attempt counts as a load too.
    EXPECT_EQ(plugin.loads(Format::Interstitial).count(), 3);
}

TEST_F(SimulatedAdMobPluginTest, ShowOpensAfterTheDelayAndConsumesTheAd) {
    auto ad = interstitial();
    EXPECT_FALSE(ad->show());  // nothing loaded
    ad->load(AdRequest{});
    ms(200);
    trace.clear();
    plugin.setOpenDelayMs(250);
    EXPECT_TRUE(ad->show());
    // The ad is used up as soon as show() accepts it, 250 ms before it opens.
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(plugin.closeAd());  // not open yet
    ms(249);
    EXPECT_TRUE(trace.empty());
    ms(1);
    EXPECT_EQ(trace, std::vector<std::string>{"opened"});
    EXPECT_TRUE(plugin.adOpen());
    EXPECT_FALSE(ad->show());  // already shown
    EXPECT_TRUE(plugin.closeAd());
    // closeAd() just schedules the callback, and advancing by 0 ms delivers it.
    ms(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(plugin.adOpen());
    // The two refused calls to show(), one before loading and one while the ad was open, are not
    // counted.
    EXPECT_EQ(plugin.shownCount(Format::Interstitial), 1);
}

TEST_F(SimulatedAdMobPluginTest, ClickLeavesTheAppAndComesBack) {
    auto ad = shownInterstitial();
    EXPECT_TRUE(plugin.clickAd());
    EXPECT_TRUE(trace.empty());  // never inside the call
    ms(0);
    // The ad reports the departure before the app itself is deactivated.
    EXPECT_EQ(trace, (std::vector<std::string>{"left", "deactivate"}));
    // 999 ms leaves the app away by one last millisecond, and the next step completes the 1000 ms
    // trip.
    ms(999);
    EXPECT_TRUE(appSwitch->away());
    ms(1);
    EXPECT_EQ(trace.back(), "activate");
    EXPECT_TRUE(plugin.adOpen());  // the ad is still there after the return
}

TEST_F(SimulatedAdMobPluginTest, FullScreenAdCanHoldTheAppInTheBackground) {
    plugin.setShowLeavesApp(true);
    auto ad = interstitial();
    ad->load(AdRequest{});
    ms(200);
    ad->show();
    ms(100);
    // With this setting the app is deactivated before the ad reports that it has opened.
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded", "deactivate", "opened"}));
    plugin.clickAd();  // already away: no second trip
    // Far longer than the 1000 ms trip of a click, and still no "activate" appears: the app stays
    // in the background until the ad is closed.
    ms(5000);
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded", "deactivate", "opened", "left"}));
    plugin.closeAd();
    ms(0);
    // On closing, the app comes back first and then the ad reports "closed".
    EXPECT_EQ(trace,
              (std::vector<std::string>{"loaded", "deactivate", "opened", "left", "activate", "closed"}));
}

TEST_F(SimulatedAdMobPluginTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    plugin.setReward(5, "gems");
    auto ad = rewarded();
    ad->load("unit-r", AdRequest{});
    ms(200);
    ad->show();
    ms(100);
    // Reaching the end of the video grants the reward but leaves the ad open, so closeAd() is
    // still needed.
    EXPECT_TRUE(plugin.finishVideo());
    EXPECT_FALSE(plugin.finishVideo());  // one reward per showing
    plugin.closeAd();
    ms(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded", "opened", "started", "reward 5 gems", "closed"}));

    trace.clear();
    // The same handle is loaded and shown again, and its callbacks stay in place.
    ad->load("unit-r", AdRequest{});
    ms(200);
    ad->show();
    ms(100);
    plugin.closeAd();  // closed early
    ms(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded", "opened", "started", "closed"}));
}

TEST_F(SimulatedAdMobPluginTest, AutoCloseEndsShownAdsByThemselves) {
    plugin.setAutoCloseMs(3000);
    auto ad = rewarded();
    ad->load("unit-r", AdRequest{});
    ms(200);
    ad->show();
    // 100 ms for the opening plus 2999 ms of showing is one millisecond short, because the
    // automatic close counts from the moment the ad opens.
    ms(100 + 2999);
    EXPECT_EQ(trace.back(), "started");
    ms(1);
    // An automatic close counts as having watched to the end, so the reward comes before "closed".
    // Without setReward it is 10 coins.
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded", "opened", "started", "reward 10 coins", "closed"}));
}

TEST_F(SimulatedAdMobPluginTest, RequestsAreRecordedWithTheirUnitAndTags) {
    auto request = AdRequestBuilder()
                       .maxAdContentRating("G")
                       .tagForUnderAgeOfConsent(true)
                       .addTestDevice("0123456789ABCDEF0123456789ABCDEF")
                       .build();
    // The handles are temporaries that are gone after each statement. The requests are still
    // listed, because they are recorded when load() is called.
    interstitial()->load(request);
    rewarded()->load("unit-r", AdRequest{});
    plugin.createAdView()->load(request);
    const auto& requests = plugin.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].format, Format::Interstitial);
    EXPECT_EQ(requests[0].unitId, "unit-i");
    EXPECT_EQ(requests[0].request.maxAdContentRating, "G");
    EXPECT_TRUE(requests[0].request.tagForUnderAgeOfConsent);
    EXPECT_FALSE(requests[0].request.tagForChildDirectedTreatment);
    EXPECT_EQ(requests[0].request.testDevices, std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});
    EXPECT_EQ(requests[1].format, Format::RewardedVideo);
    EXPECT_EQ(requests[1].unitId, "unit-r");
    EXPECT_EQ(requests[2].format, Format::Banner);
}

TEST_F(SimulatedAdMobPluginTest, BannerShowsOnlyOnceLoadedAndNotAfterDestroy) {
    plugin.setBannerSize(960, 50);
    auto view = plugin.createAdView();
    AdView::Callbacks callbacks;
    callbacks.loaded = [this] { trace.push_back("loaded"); };
    callbacks.opened = [this] { trace.push_back("opened"); };
    callbacks.leftApplication = [this] { trace.push_back("left"); };
    callbacks.closed = [this] { trace.push_back("closed"); };
    view->setCallbacks(callbacks);
    view->setAdSize(AdView::Size::SmartBanner);

    // Before a load, show and hide are refused and the height is 0, so a layout reserves no room
    // for a missing banner.
    EXPECT_FALSE(view->show());
    EXPECT_FALSE(view->hide());
    EXPECT_EQ(view->heightInPixels(), 0);
    view->load(AdRequest{});
    ms(200);
    EXPECT_EQ(view->widthInPixels(), 960);
    EXPECT_EQ(view->heightInPixels(), 50);
    EXPECT_TRUE(view->show());
    EXPECT_TRUE(plugin.bannerVisible());

    EXPECT_TRUE(plugin.clickBanner());
    // One step of 1000 ms covers the whole trip. A banner has no screen of its own to close, so
    // "opened" and "closed" enclose the time away, with "closed" coming after the app is active
    // again.
    ms(1000);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"loaded", "opened", "left", "deactivate", "activate", "closed"}));

    EXPECT_TRUE(view->hide());
    EXPECT_FALSE(plugin.clickBanner());  // a hidden banner cannot be clicked
    // Destroying is final: the view can be neither shown nor loaded afterwards.
    view->destroy();
    EXPECT_FALSE(view->show());
    EXPECT_FALSE(view->load(AdRequest{}));
}

TEST_F(SimulatedAdMobPluginTest, AHandleDroppedWhileLoadingReportsNothing) {
    auto ad = interstitial();
    ad->load(AdRequest{});
    // The load is still pending when the last reference goes. Its time then passes without a
    // callback.
    ad.reset();
    ms(1000);
    EXPECT_TRUE(trace.empty());
}

TEST_F(SimulatedAdMobPluginTest, ShownAdIsDrawnOnTheStageWithAWorkingCloseButton) {
    // The stage has to be set before the ad is shown for the panel to be drawn on it.
    plugin.setStage(runtime.stagePtr());
    auto ad = shownInterstitial();
    auto panel = runtime.stage().getChildByName(SimulatedAdScreen::kName);
    ASSERT_TRUE(panel);
    // The last child is drawn on top, so the ad covers the whole game.
    EXPECT_EQ(runtime.stage().getChildIndex(panel.get()), runtime.stage().numChildren() - 1);

    runtime.pointerDown(640, 600);  // on the ad, away from the button
    runtime.pointerUp(640, 600);
    ms(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"left", "deactivate"}));
    // Lets the app return from the click before the close button is tried.
    ms(1000);

    const double x = SimulatedAdScreen::kCloseButtonX, y = SimulatedAdScreen::kCloseButtonY;
    runtime.pointerDown(x, y);
    runtime.pointerUp(x, y);
    ms(0);
    EXPECT_EQ(trace.back(), "closed");
    // Closing also takes the panel off the stage.
    EXPECT_FALSE(runtime.stage().getChildByName(SimulatedAdScreen::kName));
}

TEST_F(SimulatedAdMobPluginTest, TheCloseButtonAppearsAfterItsDelay) {
    plugin.setStage(runtime.stagePtr());
    plugin.setCloseButtonDelayMs(2000);
    auto ad = shownInterstitial();
    auto panel = std::dynamic_pointer_cast<DisplayObjectContainer>(
        runtime.stage().getChildByName(SimulatedAdScreen::kName));
    ASSERT_TRUE(panel);
    auto button = panel->getChildByName(SimulatedAdScreen::kCloseButtonName);
    ASSERT_TRUE(button);
    // The button is in the panel from the start and is just hidden until its delay has passed.
    EXPECT_FALSE(button->visible());
    const double x = SimulatedAdScreen::kCloseButtonX, y = SimulatedAdScreen::kCloseButtonY;
    // Taps the button's place and a point on the ad that would otherwise count as a click. Both
    // have to stay without effect while the button is hidden.
    for (auto [atX, atY] : {std::pair{x, y}, std::pair{640.0, 600.0}}) {
        runtime.pointerDown(atX, atY);
        runtime.pointerUp(atX, atY);
    }
    ms(0);
    EXPECT_TRUE(trace.empty()) << "taps before the button shows do nothing";
    ms(2000);
    EXPECT_TRUE(button->visible());
    runtime.pointerDown(x, y);
    runtime.pointerUp(x, y);
    ms(0);
    EXPECT_EQ(trace.back(), "closed");
}

TEST(DesktopAdMobPluginTest, NothingIsAvailableAndHandlesStayInert) {
    Log::setEchoToStderr(false);
    Runtime runtime;
    DesktopAdMobPlugin plugin;
    EXPECT_FALSE(plugin.isSupported());
    EXPECT_FALSE(plugin.isInterstitialSupported());
    EXPECT_FALSE(plugin.isRewardedVideoSupported());
    bool called = false;
    auto interstitial = plugin.createInterstitial();
    // Both the loaded and the error callback set the flag, so a refused load must not be reported
    // as an error either. The other three are left empty.
    interstitial->setCallbacks({[&] { called = true; }, [&](int) { called = true; }, {}, {}, {}});
    EXPECT_FALSE(interstitial->load(AdRequest{}));
    EXPECT_FALSE(interstitial->show());
    EXPECT_FALSE(plugin.createRewardedVideo()->load("unit", AdRequest{}));
    auto view = plugin.createAdView();
    EXPECT_FALSE(view->load(AdRequest{}));
    EXPECT_FALSE(view->show());
    EXPECT_FALSE(view->hide());
    view->destroy();
    // Gives a callback scheduled by mistake the time to run before the flag is checked.
    runtime.scheduler().advanceMs(1000);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tov
