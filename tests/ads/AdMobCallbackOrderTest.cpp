/*
 * Fires ad callbacks by hand and checks which events the wrapper passes on, what it logs and
 * whether its black cover stays on the stage. SetUp brings consent in, builds the wrapper on the
 * manual network and waits out the hold; a test then asks for a show, fires callbacks in its own
 * order and compares the recorded events. Listeners append to one list, so an equality check
 * covers both order and count.
 */
#include "tests/ads/AdsFixture.h"
#include "tests/ads/ManualAdMobPlugin.h"

namespace tov {
namespace {

using Events = std::vector<std::string>;

// The network's callbacks out of turn: the wrapper keeps going and answers a caller once.
class AdMobCallbackOrderTest : public testing::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        auto units = interstitialOnly();
        units.androidRewardId = "ca-app-pub-0000000000000000/0000000007";
        // Consent has to be stored before start, and the one frame after it brings consent in, so
        // the wrapper below is made with consent already given.
        storeConsent();
        start();
        h.advanceFrames(1);
        ad = std::make_shared<AdMobAsV3>(manual, h.runtime().stagePtr(), units);
        // Only these four events are recorded; another event from the wrapper would not show up in
        // the equality checks.
        for (const char* name : {AdMobAsV3::FAILED_LOAD, AdMobAsV3::SCREEN_DISMISSED,
                                 AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::REWARDED_REWARDED})
            ad->addEventListener(name, [this, name](Event&) { events.push_back(name); });
        pastTheHold();
    }
    AdCallbacks& interstitial() { return manual->interstitial->callbacks; }
    bool blackCover() { return h.stage().getChildByName("transitionRec") != nullptr; }

    std::shared_ptr<testing::ManualAdMobPlugin> manual = std::make_shared<testing::ManualAdMobPlugin>();
};

TEST_F(AdMobCallbackOrderTest, ACloseWithoutAShowIsIgnored) {
    interstitial().closed();
    h.advanceMs(3000);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(adLog("no interstitial was showing; close ignored"));
}

TEST_F(AdMobCallbackOrderTest, ASecondCloseSendsNothingMore) {
    ad->showInterstitialAd();
    interstitial().opened();
    interstitial().closed();
    interstitial().closed();
    h.advanceMs(3000);
    EXPECT_EQ(events, (Events{AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::SCREEN_DISMISSED}));
    EXPECT_FALSE(blackCover());
}

TEST_F(AdMobCallbackOrderTest, AnErrorAfterTheShowEndsItAndTakesTheCoverAway) {
    ad->showInterstitialAd();
    interstitial().opened();
    ASSERT_TRUE(blackCover());
    // The error is the show's one ending: the close that follows adds no SCREEN_DISMISSED after
    // FAILED_LOAD.
    interstitial().error(AdMobPlugin::kErrorInternal);
    interstitial().closed();
    h.advanceMs(3000);
    EXPECT_EQ(events, (Events{AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::FAILED_LOAD}));
    EXPECT_FALSE(blackCover()) << "the game is not left under a black rectangle";
}

TEST_F(AdMobCallbackOrderTest, ACloseBeforeTheOpenLeavesNoCover) {
    ad->showInterstitialAd();
    interstitial().closed();
    interstitial().opened();
    h.advanceMs(3000);
    EXPECT_EQ(events, (Events{AdMobAsV3::SCREEN_DISMISSED}));
    EXPECT_FALSE(blackCover()) << "a late open puts up no cover";
}

TEST_F(AdMobCallbackOrderTest, AShowTheNetworkRefusesAnswersAndIsNotCounted) {
    // The ad still reports itself loaded, so the refusal comes from show() itself. FAILED_LOAD is
    // expected without advancing time.
    manual->interstitial->showWorks = false;
    ad->showInterstitialAd();
    EXPECT_EQ(events, (Events{AdMobAsV3::FAILED_LOAD}));
    EXPECT_EQ(AdMobAsV3::interstialShowedUp, 0);
}

TEST_F(AdMobCallbackOrderTest, ASecondLoadingMessageReplacesTheFirst) {
    ad->showInterstitialAd(true);
    ad->showInterstitialAd(true);
    int messages = 0;
    // Counts by name over all children, because a lookup by name would not reveal a duplicate.
    for (int i = 0; i < h.stage().numChildren(); ++i)
        messages += h.stage().getChildAt(i)->name() == "loadingMessageAd";
    EXPECT_EQ(messages, 1);
    h.advanceFrames(90);
    EXPECT_EQ(AdMobAsV3::interstialShowedUp, 1) << "one show for the one message";
}

TEST_F(AdMobCallbackOrderTest, ARewardWithoutAnOpenIsRecorded) {
    manual->rewarded->callbacks.reward(5, "stars");
    EXPECT_TRUE(ad->didReceiveReward());
    EXPECT_TRUE(adLog("Reward amount 5 won for type stars"));
    // The next open clears the recorded reward, so one reward is not reported for two videos.
    manual->rewarded->callbacks.opened();
    EXPECT_FALSE(ad->didReceiveReward());
}

TEST_F(AdMobCallbackOrderTest, CallbacksAfterTheWrapperIsGoneAreDropped) {
    ad->showInterstitialAd();
    // A copy, so the test still holds the functions after the wrapper is gone; either may be
    // empty, hence the checks before the calls.
    auto callbacks = interstitial();
    ad.reset();
    // Taken after the reset, so lines logged while the wrapper goes away do not count.
    const std::size_t lines = h.log().lines().size();
    if (callbacks.opened) callbacks.opened();
    if (callbacks.closed) callbacks.closed();
    EXPECT_EQ(h.log().lines().size(), lines);
}

}  // namespace
}  // namespace tov
