/*
 * Runs the Chartboost wrapper against a simulated network and a root that records what it is told.
 * Consent with the int_iba value decides whether the network starts; once it is ready, a test
 * shows an interstitial, then clicks or closes it, and reads the root's flag and sound list. A
 * click also sends the app away and back through the fixture's app switch, which is where the
 * sound is expected to return. The steps depend on order: consent, wrapper, time for the network
 * to get ready, then the show.
 */
#include "ads/ChartboostAs.h"
#include "ads/IChartboostRoot.h"
#include "platform/device/SimulatedChartboostPlugin.h"
#include "tests/ads/AdsFixture.h"

namespace tov {
namespace {

using Ending = SimulatedChartboostPlugin::ClickEnding;

// The root scene's side: the flag and every sound switch, in order.
class RecordingRoot : public IChartboostRoot {
public:
    bool chartBoostInterstitial() const override { return flag; }
    void setChartBoostInterstitial(bool on) override { flag = on; }
    void activateSound(bool on) override { sound.push_back(on); }

    bool flag = false;
    std::vector<bool> sound;
};

class ChartboostAsTest : public testing::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        network = std::make_shared<SimulatedChartboostPlugin>(appSwitch);
    }
    // The wrapper holds a plain pointer to root, and root is declared after it, so default
    // destruction would end root first. Resetting the wrapper here, before the network and the
    // base fixture's parts, keeps that pointer valid for the wrapper's whole life.
    void TearDown() override {
        wrapper.reset();
        network.reset();
        AdsFixture::TearDown();
    }
    void makeChartboost() {
        wrapper = std::make_shared<ChartboostAs>(network, h.runtime().stagePtr(),
                                                 ChartboostAs::Ids{kAppId, kSignature}, &root);
        wrapper->addEventListener(ChartboostAs::INIT_READY, [this](Event&) { ++ready; });
    }
    void consentIn(int iba) {
        storeConsent({{"int_iba", iba}});
        start();
        h.advanceFrames(1);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(BootUp::instance().isInit());
    }
    // The root scene's "show" frame once the network is ready.
    void showInterstitial() {
        ASSERT_TRUE(wrapper->getChartboostInstance());
        // Raised by hand, as the root scene would do it; the tests then watch the wrapper lower it
        // when the ad ends.
        root.flag = true;
        wrapper->getChartboostInstance()->showInterstitial(ChartboostPlugin::kDefaultLocation);
        h.advanceMs(10);
    }

    static constexpr const char* kAppId = "0123456789abcdef01234567";
    static constexpr const char* kSignature = "0123456789abcdef0123456789abcdef01234567";
    std::shared_ptr<SimulatedChartboostPlugin> network;
    std::shared_ptr<ChartboostAs> wrapper;
    RecordingRoot root;
    int ready = 0;
};

// Consent itself is in here, so int_iba 0 alone is what keeps the network from starting, even
// after 5 seconds.
TEST_F(ChartboostAsTest, WithoutIbaTheNetworkIsNeverStarted) {
    consentIn(0);
    makeChartboost();
    h.advanceMs(5000);
    EXPECT_FALSE(network->started());
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(wrapper->getChartboostInstance());
    EXPECT_TRUE(h.log().contains("[Chartboost] consent acquired with IBA value : false"));
}

TEST_F(ChartboostAsTest, StartsOnlyAtConsentAndAtOnceWhenConsentIsIn) {
    storeConsent({{"int_iba", 1}});
    start();
    makeChartboost();
    EXPECT_FALSE(network->started()) << "nothing before CONSENT_ACQUIRE";
    h.advanceFrames(1);
    EXPECT_TRUE(network->started());
    wrapper.reset();
    // A fresh network, so that started() is false again and the second check cannot pass on the
    // first wrapper's start.
    network = std::make_shared<SimulatedChartboostPlugin>(appSwitch);
    makeChartboost();
    EXPECT_TRUE(network->started()) << "consent already in: at once";
    EXPECT_EQ(network->appId(), kAppId);
    h.advanceMs(1000);
    // The counter is shared by both wrappers made in this test, so one INIT_READY is expected in
    // total.
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(network->autoCache());
    EXPECT_TRUE(network->isCached(ChartboostPlugin::kDefaultLocation));
    // Neither id may appear in the log. The signature's text ends with the app id's text, so a
    // logged signature fails both checks.
    for (const auto& line : h.log().lines()) {
        EXPECT_EQ(line.find(kAppId), std::string::npos) << line;
        EXPECT_EQ(line.find(kSignature), std::string::npos) << line;
    }
}

TEST_F(ChartboostAsTest, NeitherPlatformStartsNothing) {
    // Set before the wrapper is made, because with consent in the wrapper would start the network
    // at once.
    network->setPlatform(false, false);
    consentIn(1);
    makeChartboost();
    EXPECT_FALSE(network->started());
}

std::string endingName(Ending ending) {
    switch (ending) {
        case Ending::DismissOnly:
            return "dismissOnly";
        case Ending::CloseBeforeReturn:
            return "closeBeforeReturn";
        case Ending::CloseAfterReturn:
            return "closeAfterReturn";
    }
    // gtest accepts only letters, digits and underscores in parameter names, so a new Ending needs
    // its own case above rather than this fallback.
    return "?";
}

class ChartboostClick : public ChartboostAsTest, public ::testing::WithParamInterface<Ending> {};

// Runs once for each click ending. The click must record false and clear the flag; after the time
// away plus 100 ms the list must be exactly false, true, so a second unmute from another
// notification would fail. The extra deactivate and activate shows that the restore does not
// repeat on later returns.
TEST_P(ChartboostClick, TheSoundComesBackOnceAfterAClick) {
    network->setClickEnding(GetParam());
    consentIn(1);
    makeChartboost();
    h.advanceMs(1000);
    showInterstitial();
    ASSERT_TRUE(network->clickAd());
    h.advanceMs(10);
    ASSERT_FALSE(root.sound.empty());
    EXPECT_FALSE(root.sound[0]) << "muted by the click";
    EXPECT_FALSE(root.flag) << "dismissed";
    h.advanceMs(appSwitch->awayMs() + 100);
    EXPECT_EQ(root.sound, (std::vector<bool>{false, true}));
    EXPECT_FALSE(wrapper->chartboostMuteSound);
    h.deactivate();
    h.activate();
    EXPECT_EQ(root.sound.size(), 2u) << "a later return changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Order, ChartboostClick,
                         ::testing::Values(Ending::DismissOnly, Ending::CloseBeforeReturn,
                                           Ending::CloseAfterReturn),
                         [](const auto& info) { return endingName(info.param); });

TEST_F(ChartboostAsTest, ACloseOrAFailureClearsTheFlag) {
    consentIn(1);
    makeChartboost();
    h.advanceMs(1000);
    showInterstitial();
    ASSERT_TRUE(network->closeAd());
    h.advanceMs(10);
    EXPECT_FALSE(root.flag);
    EXPECT_TRUE(root.sound.empty()) << "a close without a click leaves the sound alone";
    // Called directly on the wrapper rather than through the network; only the log line is
    // checked.
    wrapper->chartboostFailedBck(ChartboostPlugin::kDefaultLocation, ChartboostPlugin::kErrorNoAdFound);
    EXPECT_TRUE(h.log().contains("[ChartBoost] failed interstitial"));
}

TEST_F(ChartboostAsTest, NotificationsAfterTheWrapperIsGoneAreDropped) {
    consentIn(1);
    makeChartboost();
    h.advanceMs(1000);
    showInterstitial();
    wrapper.reset();
    // The network still has its ad and takes the click, but root hears nothing: 5 seconds give
    // late notifications and the return to the app time to arrive.
    EXPECT_TRUE(network->clickAd());
    h.advanceMs(5000);
    EXPECT_TRUE(root.sound.empty());
}

}  // namespace
}  // namespace tov
