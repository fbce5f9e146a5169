/*
 * Checks the simulated Chartboost network: starting, caching, showing and the different ways a
 * showing ends. The plugin reports through one handler per notification, and the fixture turns
 * each notice into a short text in a trace that also records app switches. A test has to start the
 * plugin and cache an ad before it can show one, which startAndCache() does. Notices carry the
 * location, so a typical entry reads "cache Default".
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/SimulatedAdScreen.h"
#include "platform/device/SimulatedChartboostPlugin.h"

namespace tov {
namespace {

using N = ChartboostPlugin::Notification;
constexpr const char* kAppId = "0123456789abcdef01234567";
constexpr const char* kSignature = "0123456789abcdef0123456789abcdef01234567";

class SimulatedChartboostPluginTest : public ::testing::Test {
protected:
    SimulatedChartboostPluginTest() {
        Log::setEchoToStderr(false);
        const std::pair<N, const char*> names[] = {
            {N::DidInitialize, "init"},
            {N::DidDismissInterstitial, "dismiss"},
            {N::DidCloseInterstitial, "close"},
            {N::DidClickInterstitial, "click"},
            {N::DidFailToLoadInterstitial, "fail"},
            {N::DidCacheInterstitial, "cache"},
        };
        for (auto [notification, name] : names) {
            // The name is copied into a std::string, which the handler keeps after the loop has
            // ended. It also makes the comparison with "fail" compare text and not pointers.
            plugin.setHandler(notification,
                              [this, name = std::string(name)](const ChartboostPlugin::Notice& n) {
                                  std::string entry = name;
                                  if (!n.location.empty()) entry += " " + n.location;
                                  // Just the failures carry an error number, as in "fail Default
                                  // 2".
                                  if (name == "fail") entry += " " + std::to_string(n.error);
                                  trace.push_back(entry);
                              });
        }
    }

    Runtime runtime;
    std::vector<std::string> trace;
    std::shared_ptr<SimulatedAppSwitch> appSwitch = std::make_shared<SimulatedAppSwitch>(
        [this] { trace.push_back("deactivate"); }, [this] { trace.push_back("activate"); }, 1000);
    SimulatedChartboostPlugin plugin{appSwitch};

    void ms(double n) { runtime.scheduler().advanceMs(n); }
    // Caching is requested right after the start, and 1000 ms is enough for both to finish.
    // Clearing the trace drops their notices.
    void startAndCache() {
        plugin.startWith(runtime.stagePtr(), kAppId, kSignature);
        plugin.cacheInterstitial(ChartboostPlugin::kDefaultLocation);
        ms(1000);
        trace.clear();
    }
};

TEST_F(SimulatedChartboostPluginTest, StartsOnceAndKeepsItsIdsOutOfTheLog) {
    LogCapture log;
    plugin.setInitDelayMs(300);
    plugin.startWith(runtime.stagePtr(), kAppId, kSignature);
    // The second start is ignored, so a single "init" is expected although more than enough time
    // passes for two.
    plugin.startWith(runtime.stagePtr(), kAppId, kSignature);
    ms(299);
    EXPECT_TRUE(trace.empty());
    ms(1000);
    EXPECT_EQ(trace, std::vector<std::string>{"init"});
    EXPECT_TRUE(plugin.started());
    EXPECT_EQ(plugin.appId(), kAppId);
    EXPECT_TRUE(plugin.signatureGiven());
    // The app id is also the last 24 characters of the signature, so a logged signature would trip
    // both checks.
    EXPECT_FALSE(log.contains(kAppId));
    EXPECT_FALSE(log.contains(kSignature));
}

TEST_F(SimulatedChartboostPluginTest, NothingHappensBeforeStart) {
    plugin.cacheInterstitial("Default");
    plugin.showInterstitial("Default");
    ms(1000);
    // Calls made before the start are dropped without a failure notice.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(plugin.shownCount(), 0);
}

TEST_F(SimulatedChartboostPluginTest, CachingFollowsTheScript) {
    plugin.startWith(runtime.stagePtr(), kAppId, kSignature);
    ms(1000);
    trace.clear();
    plugin.caches().queue(SimulatedAdScript::fails(ChartboostPlugin::kErrorInternetUnavailable, 100));
    plugin.caches().queue(SimulatedAdScript::refused());
    // Three requests made at once take the outcomes in order: the failure after 100 ms, the
    // refusal and then the default success. Unlike the AdMob plugin, a refusal is reported here,
    // so two failures are expected.
    plugin.cacheInterstitial("Default");
    plugin.cacheInterstitial("Default");
    plugin.cacheInterstitial("Default");
    ms(200);
    EXPECT_EQ(trace, (std::vector<std::string>{"fail Default 0", "fail Default 1", "cache Default"}));
    EXPECT_TRUE(plugin.isCached("Default"));
}

TEST_F(SimulatedChartboostPluginTest, ShowingWithoutACachedAdFailsAndAutoCachingFetchesOne) {
    plugin.startWith(runtime.stagePtr(), kAppId, kSignature);
    plugin.setAutoCacheAds(true);
    ms(1000);
    trace.clear();
    // Turning automatic caching on fetched nothing during the wait above. The failed show is what
    // makes the plugin fetch an ad.
    plugin.showInterstitial("Default");
    ms(200);
    EXPECT_EQ(trace, (std::vector<std::string>{"fail Default 2", "cache Default"}));
    EXPECT_FALSE(plugin.adOpen());
}

TEST_F(SimulatedChartboostPluginTest, ShownAdIsDrawnAndItsCloseButtonCloses) {
    plugin.setAutoCacheAds(true);
    startAndCache();
    plugin.showInterstitial("Default");
    // The ad is open as soon as showInterstitial returns, with no opening delay to wait out.
    EXPECT_TRUE(plugin.adOpen());
    EXPECT_FALSE(plugin.isCached("Default"));
    ASSERT_TRUE(runtime.stage().getChildByName(SimulatedAdScreen::kName));

    const double x = SimulatedAdScreen::kCloseButtonX, y = SimulatedAdScreen::kCloseButtonY;
    runtime.pointerDown(x, y);
    runtime.pointerUp(x, y);
    // Long enough for the close notices and for the automatic caching of the next ad, which starts
    // once this one has ended.
    ms(300);
    EXPECT_EQ(trace, (std::vector<std::string>{"close Default", "dismiss Default", "cache Default"}));
    EXPECT_FALSE(runtime.stage().getChildByName(SimulatedAdScreen::kName));
    EXPECT_EQ(plugin.shownCount(), 1);
}

TEST_F(SimulatedChartboostPluginTest, ClickEndingsOrderTheCloseAroundTheReturn) {
    struct Case {
        SimulatedChartboostPlugin::ClickEnding ending;
        std::vector<std::string> trace;
    };
    using E = SimulatedChartboostPlugin::ClickEnding;
    // In each case the click ends the showing with "dismiss" before the app leaves. The endings
    // differ in whether "close" is missing, comes before the departure or comes after the return.
    const Case cases[] = {
        {E::DismissOnly, {"click Default", "dismiss Default", "deactivate", "activate"}},
        {E::CloseBeforeReturn,
         {"click Default", "dismiss Default", "close Default", "deactivate", "activate"}},
        {E::CloseAfterReturn,
         {"click Default", "dismiss Default", "deactivate", "activate", "close Default"}},
    };
    startAndCache();
    for (const auto& c : cases) {
        // Each showing uses up the cached ad, so every round caches one before its trace is
        // cleared.
        plugin.cacheInterstitial("Default");
        ms(200);
        trace.clear();
        plugin.setClickEnding(c.ending);
        plugin.showInterstitial("Default");
        EXPECT_TRUE(plugin.clickAd());
        EXPECT_FALSE(plugin.clickAd());  // the click ended the showing
        // Covers the full 1000 ms away, so the return and a late "close" are both in the trace.
        ms(1000);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST_F(SimulatedChartboostPluginTest, AutoCloseEndsTheShowingByItself) {
    plugin.setAutoCloseMs(2000);
    startAndCache();
    plugin.showInterstitial("Default");
    // The time counts from the show call itself, so at 1999 ms the ad has one millisecond left.
    ms(1999);
    EXPECT_TRUE(plugin.adOpen());
    ms(1);
    EXPECT_FALSE(plugin.adOpen());
    // Automatic caching is off here, so no "cache" entry follows the two closing notices.
    EXPECT_EQ(trace, (std::vector<std::string>{"close Default", "dismiss Default"}));
}

}  // namespace
}  // namespace tov
