/*
 * Starts the loading curtain as the stages of a game would and checks when it waits for an ad and
 * how that wait ends. Each start raises the host's play count, and an even result mutes the sound,
 * marks the preloader as active and keeps the curtain up until the ad is dismissed or fails to
 * load. An odd count, the start screen or a missing ad wrapper lets it go within the same call.
 * Tests answer either as the ad network, through the manual plugin, or by sending the wrapper's
 * events directly.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/LoadingCurtain.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/ManualAdMobPlugin.h"
#include "tests/app/FakeShellHost.h"

namespace tov {
namespace {

using Sound = std::vector<bool>;

// The curtain on a root shell with the real ad wrapper over a network the test answers itself.
class LoadingCurtainTest : public testing::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        storeConsent();
        start();
        h.advanceFrames(1);
        host.adMob = std::make_shared<AdMobAsV3>(manual, h.runtime().stagePtr(), interstitialOnly());
        pastTheHold();
        curtain = std::make_shared<LoadingCurtain>(host);
        h.stage().addChild(curtain);
    }
    // The fixture drops its curtain before the ad wrapper that the curtain listens to, and both
    // before the base fixture goes.
    void TearDown() override {
        curtain.reset();
        host.adMob.reset();
        AdsFixture::TearDown();
    }

    // Sends the event from the wrapper itself, skipping the network, so a wait ends without any
    // time passing.
    void send(const char* type) {
        Event e(type);
        host.adMob->dispatchEvent(e);
    }
    // The network shows the ad and the player closes it.
    void watchTheAd() {
        // The callbacks are called directly on the plugin's interstitial, so it must exist once
        // this wait is over.
        h.advanceMs(3000);
        manual->interstitial->callbacks.opened();
        manual->interstitial->callbacks.closed();
        h.advanceMs(3000);
    }
    // One play-through from the start screen: its visit counts, then the curtain starts at each
    // stage from the second on. Returns the counts at which the curtain asked for an ad.
    std::vector<int> playThrough() {
        ++host.countPlay;  // the visit of "start"
        std::vector<int> asked;
        for (int stage = 2; stage <= 5; ++stage) {
            // The argument is the same for all stages; what decides about the ad is the count,
            // which start() raises before testing it.
            curtain->start("2");
            if (curtain->waitingForAd()) {
                asked.push_back(host.countPlay);
                // Ends the wait at once so that the next stage starts with the curtain down.
                send(AdMobAsV3::SCREEN_DISMISSED);
            }
            EXPECT_FALSE(curtain->visible()) << "at count " << host.countPlay;
        }
        return asked;
    }

    std::shared_ptr<testing::ManualAdMobPlugin> manual = std::make_shared<testing::ManualAdMobPlugin>();
    test::FakeShellHost host;
    std::shared_ptr<LoadingCurtain> curtain;
};

TEST_F(LoadingCurtainTest, StartsHidden) {
    EXPECT_FALSE(curtain->visible());
    EXPECT_EQ(curtain->name(), "loadingMc");
}

TEST_F(LoadingCurtainTest, AnEvenCountMutesWaitsForTheAdAndGoesWhenItIsClosed) {
    // Start adds one, so a count of 1 becomes 2, which is even and asks for an ad.
    host.countPlay = 1;
    curtain->start("2");
    EXPECT_TRUE(curtain->visible());
    EXPECT_DOUBLE_EQ(curtain->y(), LoadingCurtain::kRestY);
    EXPECT_EQ(host.countPlay, 2);
    EXPECT_TRUE(host.preloaderActive) << "the ad's loss of focus must raise no resume panel";
    EXPECT_EQ(host.sound, Sound{false});

    watchTheAd();
    EXPECT_EQ(AdMobAsV3::interstialShowedUp, 1) << "the wrapper showed the ad";
    EXPECT_FALSE(curtain->visible());
    EXPECT_FALSE(host.preloaderActive);
    EXPECT_EQ(host.sound, (Sound{false, true}));
}

TEST_F(LoadingCurtainTest, ADismissalFollowedByAFailureEndsItOnce) {
    host.countPlay = 1;
    curtain->start("2");
    send(AdMobAsV3::SCREEN_DISMISSED);
    host.preloaderActive = true;  // a later wait of someone else's
    // A curtain still listening would turn the sound on a second time and clear a flag that now
    // belongs to another wait.
    send(AdMobAsV3::FAILED_LOAD);
    EXPECT_EQ(host.sound, (Sound{false, true}));
    EXPECT_TRUE(host.preloaderActive) << "the curtain let go of the wait once";
    EXPECT_FALSE(host.adMob->hasEventListener(AdMobAsV3::FAILED_LOAD));
}

TEST_F(LoadingCurtainTest, AFailedLoadEndsItLikeADismissal) {
    // The count goes from 3 to 4, again an even one.
    host.countPlay = 3;
    curtain->start("2");
    send(AdMobAsV3::FAILED_LOAD);
    EXPECT_FALSE(curtain->visible());
    EXPECT_FALSE(host.preloaderActive);
    EXPECT_EQ(host.sound, (Sound{false, true}));
}

// A play-through adds five, one for the start screen and four for the stages, so the parity flips
// each time. The first counts 2 to 5 on its stages, the second 7 to 10 and the third 12 to 15.
TEST_F(LoadingCurtainTest, AdsFollowTheParityOfTheCountAcrossReplays) {
    EXPECT_EQ(playThrough(), (std::vector<int>{2, 4})) << "first play-through: stages 2 and 4";
    EXPECT_EQ(playThrough(), (std::vector<int>{8, 10})) << "after a replay: stages 3 and 5";
    EXPECT_EQ(playThrough(), (std::vector<int>{12, 14})) << "third play-through: stages 2 and 4 again";
}

// One way for a start to find no ad: the host's frame, or no wrapper at all.
struct NoAdCase {
    const char* what;
    int frame;
    bool wrapper;
};

class LoadingCurtainNoAdTest : public LoadingCurtainTest, public ::testing::WithParamInterface<NoAdCase> {};

TEST_P(LoadingCurtainNoAdTest, ShowsAndHidesInTheSameStep) {
    host.frame = GetParam().frame;
    // The wrapper is taken away after the curtain was built, so the curtain has to look for it on
    // the host when it starts.
    if (!GetParam().wrapper) host.adMob.reset();
    // The count becomes 2, which would otherwise wait for an ad, so it is the case and not the
    // parity that prevents it.
    host.countPlay = 1;
    curtain->start("2");
    EXPECT_FALSE(curtain->visible());
    EXPECT_FALSE(curtain->waitingForAd());
    EXPECT_EQ(host.countPlay, 2) << "the count goes on";
    EXPECT_TRUE(host.sound.empty());
    EXPECT_FALSE(host.preloaderActive);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadingCurtainNoAdTest,
                         ::testing::Values(NoAdCase{"OnTheStartScreen", 2, true},
                                           NoAdCase{"NoAdWrapper", 3, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tov
