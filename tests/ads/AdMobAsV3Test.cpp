/*
 * Drives the ad wrapper against a simulated ad network and a clock stepped by hand, and checks the
 * requests sent, the events dispatched, the log lines and what stands on the stage. A test makes
 * the wrapper through the fixture, calls it, advances h and compares. takeEvents() hands over the
 * events gathered so far and starts afresh, so each comparison covers only what came since the
 * last. Where a time limit is tested, the clock often stops just short of it and then just past
 * it. The message runs for 90 frames, which is three seconds, so frame counts turn into seconds at
 * 30 to one.
 */
#include <algorithm>
#include <string>

#include "ads/Loading.h"
#include "platform/core/Shape.h"
#include "platform/render/TextField.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/AdsShot.h"
#include "tov/BuildConfig.h"

namespace tov {
namespace {

using Format = SimulatedAdMobPlugin::Format;
using Events = std::vector<std::string>;
using testing::AdsFixture;

class AdMobAsV3Test : public AdsFixture {
protected:
    // One interstitial shown and closed by the user.
    void showAndClose() {
        ad->showInterstitialAd();
        // Gives the simulated ad time to open, since closeAd() succeeds only with an ad to close.
        // A failed ASSERT here leaves this helper but not the test that called it.
        h.advanceMs(150);
        ASSERT_TRUE(adMob->closeAd());
        h.advanceMs(1);
    }
    // Consent in and the wrapper made without the preload, so the test decides every load.
    void withoutPreload() {
        auto units = interstitialOnly();
        units.preloadInterstitial = false;
        consentThenWrapper(units);
    }
    std::shared_ptr<DisplayObject> onStage(const std::string& name) { return h.stage().getChildByName(name); }
    double barScale() {
        auto loading = std::dynamic_pointer_cast<Loading>(onStage("loadingMessageAd"));
        // No bar gives -1, which no expected fraction equals, so a missing message fails the
        // comparison instead of crashing the test.
        return loading && loading->bar() ? loading->bar()->scaleX() : -1;
    }
};

TEST_F(AdMobAsV3Test, NothingReachesTheNetworkBeforeConsent) {
    storeConsent();
    start();
    makeWrapper();
    ASSERT_FALSE(BootUp::instance().isInit());
    ad->loadInterstitialAd(false, 0, true);
    ad->loadInterstitialAd(true);
    ad->loadInterstitialAd(false, 3);
    ad->showInterstitialAd(true);
    ad->showAdBottom();
    ad->showRewardAd();
    EXPECT_FALSE(adMob->initialisedWith()) << "the network is initialised only at consent";
    EXPECT_TRUE(adMob->requests().empty()) << "no request before consent";
    // Three loads and one reward show make the four; showInterstitialAd(true) and showAdBottom()
    // add none.
    EXPECT_EQ(std::count(events.begin(), events.end(), AdMobAsV3::FAILED_LOAD), 4)
        << "each load and the reward show answer a caller that may wait";
    // The stored consent takes effect on the next frame, which is why the calls above still come
    // before it.
    h.advanceFrames(1);
    ASSERT_TRUE(BootUp::instance().isInit());
    EXPECT_TRUE(adMob->initialisedWith());
    EXPECT_TRUE(adLog("consent acquired with IBA value : false"));
    // One request also shows that the calls refused earlier are not saved up and sent once consent
    // is in.
    EXPECT_EQ(requestCount(Format::Interstitial), 1) << "the preload at consent";
}

TEST_F(AdMobAsV3Test, ConsentAlreadyInStartsAtOnceWithThePreload) {
    consentThenWrapper();
    EXPECT_TRUE(adMob->initialisedWith());
    // An ASSERT, because the next line indexes the first request.
    ASSERT_EQ(adMob->requests().size(), 1u);
    EXPECT_EQ(adMob->requests()[0].unitId, interstitialOnly().androidInterstitialId);
    EXPECT_TRUE(adLog("preloading interstitial"));
}

struct UnitCase {
    const char* name;
    const char* manufacturer;
    bool testMode;
    std::string expected;
};

class AdMobUnits : public AdsFixture, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(AdMobUnits, ThePlatformAndTestModeChooseTheUnit) {
    // Set before the wrapper is made, as the unit chosen already shows in the preload it sends.
    device.setManufacturer(GetParam().manufacturer);
    AdMobAsV3::Units units;
    units.androidInterstitialId = "android-unit";
    units.iosInterstitialId = "ios-unit";
    units.testMode = GetParam().testMode;
    consentThenWrapper(units);
    ASSERT_FALSE(adMob->requests().empty());
    EXPECT_EQ(adMob->requests()[0].format, Format::Interstitial);
    EXPECT_EQ(adMob->requests()[0].unitId, GetParam().expected);
    EXPECT_EQ(requestCount(Format::RewardedVideo), GetParam().testMode ? 1 : 0)
        << "test mode has a sample reward unit";
}

// The last argument names each case after its own field, so a failure reads as the platform and
// mode. GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Platforms, AdMobUnits,
    ::testing::Values(UnitCase{"android", "Android", false, "android-unit"},
                      UnitCase{"ios", "iOS 17", false, "ios-unit"},
                      UnitCase{"androidTest", "Android", true, build::kAdMobSampleAndroidInterstitialId},
                      UnitCase{"iosTest", "iOS 17", true, build::kAdMobSampleIosInterstitialId}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChildCase {
    const char* name;
    nlohmann::json values;
    bool underAge;
    bool childDirected;
    const char* line;
};

class AdMobChildTags : public AdsFixture, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(AdMobChildTags, RequestsCarryTheStoredChildAnswer) {
    // The child answers are stored along with the consent, so the very first request has to carry
    // them.
    consentThenWrapper(interstitialOnly(), GetParam().values);
    ASSERT_EQ(adMob->requests().size(), 1u);
    const AdRequest& r = adMob->requests()[0].request;
    EXPECT_EQ(r.tagForUnderAgeOfConsent, GetParam().underAge);
    EXPECT_EQ(r.tagForChildDirectedTreatment, GetParam().childDirected);
    EXPECT_FALSE(r.tagForUnderAgeOfConsent && r.tagForChildDirectedTreatment) << "never both";
    EXPECT_TRUE(adLog(GetParam().line));
    // Every test-device id of the build's comma-separated list, whatever the build was given.
    const std::string configured = build::kAdMobTestDevices;
    // A list of n ids has n - 1 commas: "a,b,c" has two and gives 3. An empty list has none too,
    // so it needs its own case to give 0 and not 1.
    const auto ids = configured.empty() ? 0 : std::count(configured.begin(), configured.end(), ',') + 1;
    EXPECT_EQ(static_cast<std::ptrdiff_t>(r.testDevices.size()), ids);
    EXPECT_EQ(r.maxAdContentRating, "T");
}

// With both answers stored the EU one wins: the last case expects the under-age tag alone.
INSTANTIATE_TEST_SUITE_P(
    Consent, AdMobChildTags,
    ::testing::Values(ChildCase{"adult", nlohmann::json::object(), false, false, "IBA served"},
                      ChildCase{"coppa", {{"int_coppa", 1}}, false, true, "COPPA served"},
                      ChildCase{"coppaEu", {{"int_coppa_eu", 1}}, true, false, "COPPA EU served"},
                      ChildCase{
                          "both", {{"int_coppa", 1}, {"int_coppa_eu", 1}}, true, false, "COPPA EU served"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMobAsV3Test, TheLastNonEmptyContentRatingStays) {
    consentThenWrapper();
    auto& policy = PrivacyPolicy::INS();
    // The order matters: the empty rating follows "G" to show that "G" is kept, and "PG" then
    // shows that a non-empty one still replaces it.
    const std::pair<const char*, const char*> steps[] = {{"G", "G"}, {"", "G"}, {"PG", "PG"}};
    for (auto [given, carried] : steps) {
        SCOPED_TRACE(given);
        policy.setGlobalValue("str_content_rating", PopupValue::text(given));
        // With true as the third argument the wrapper loads without starting a wait, so no timer
        // runs between the steps.
        ad->loadInterstitialAd(false, 0, true);
        EXPECT_EQ(adMob->requests().back().request.maxAdContentRating, carried);
        EXPECT_TRUE(adLog(std::string("Content Rating : ") + carried));
    }
}

TEST_F(AdMobAsV3Test, TheLoadAfterTheEighthCloseIsRefusedAndTheNextShowFailsAfterTheMessage) {
    consentThenWrapper();
    pastTheHold();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        showAndClose();
        // Lets the preload sent at the close arrive before the next round shows it.
        h.advanceMs(300);
    }
    EXPECT_EQ(adMob->shownCount(Format::Interstitial), 8);
    EXPECT_EQ(AdMobAsV3::interstialShowedUp, 8);
    // One preload at consent and one after each of closes 1 to 7 make eight; the one due after
    // close 8 would be the ninth.
    EXPECT_EQ(requestCount(Format::Interstitial), 8) << "the preload after the eighth close is not sent";
    EXPECT_TRUE(adLog("reached Maximum Interstitial Limit"));
    // The close itself reports first, then the preload it tried to send reports its refusal. Eight
    // closes guarantee that there are two events to step back over.
    Events tail(events.end() - 2, events.end());
    EXPECT_EQ(tail, (Events{AdMobAsV3::SCREEN_DISMISSED, AdMobAsV3::FAILED_LOAD}));
    takeEvents();

    ad->showInterstitialAd(true);
    EXPECT_TRUE(onStage("loadingMessageAd"));
    // One frame short of the 90, so only the banner's removal has been reported; the next frame
    // brings the failure.
    h.advanceFrames(89);
    EXPECT_EQ(takeEvents(), (Events{AdMobAsV3::DESTROY_BANNER})) << "three seconds of message first";
    h.advanceFrames(1);
    EXPECT_EQ(takeEvents(), (Events{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_EQ(adMob->shownCount(Format::Interstitial), 8);
    h.advanceMs(1100);
    EXPECT_FALSE(onStage("loadingMessageAd")) << "faded and closed";
}

TEST_F(AdMobAsV3Test, AShowWithinTheHoldAfterAReturnFailsAfterTheMessage) {
    consentThenWrapper();
    pastTheHold();
    // TheMessageThenTheAdAndTheCloseSequence makes the same calls without this trip to the
    // background and gets its ad, so the return alone causes the failure here.
    h.deactivate();
    h.activate();
    h.advanceMs(1000);
    ad->showInterstitialAd(true);
    h.advanceFrames(90);
    EXPECT_EQ(takeEvents(),
              (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_EQ(adMob->shownCount(Format::Interstitial), 0);
    // A show that fails does not use up any of the limit on interstitials.
    EXPECT_EQ(AdMobAsV3::interstialShowedUp, 0);
    EXPECT_TRUE(adLog("interstitial not ready or loadinterstitial was set autodisplay to true"));
}

TEST_F(AdMobAsV3Test, TheLoadingMessageShowsItsTextsOverTheScreen) {
    consentThenWrapper();
    // Puts a screen on the stage first, so that being on top means something and the picture shows
    // the message over real content.
    testing::startScreenBehind(h);
    pastTheHold();
    ad->showInterstitialAd(true);
    h.advanceFrames(45);
    auto loading = std::dynamic_pointer_cast<Loading>(onStage("loadingMessageAd"));
    ASSERT_TRUE(loading);
    EXPECT_EQ(h.stage().getChildIndex(loading.get()), h.stage().numChildren() - 1) << "on top";
    EXPECT_EQ(loading->getChild<TextField>("loading")->text(), "LOADING");
    EXPECT_EQ(loading->getChild<TextField>("wait")->text(), "Please wait...");
    // 45 of the message's 90 frames have passed, so the bar stands at half.
    EXPECT_NEAR(barScale(), 0.5, 1e-9);
    EXPECT_FALSE(adLog("no part")) << "every part is drawn";
    testing::adsShot(h, "loading-message");
}

TEST_F(AdMobAsV3Test, TheLoadingBarPausesInTheBackground) {
    consentThenWrapper();
    pastTheHold();
    ad->showInterstitialAd(true);
    h.advanceFrames(30);
    // 30 of 90 frames. The comparison allows for rounding, as a third has no exact binary value.
    EXPECT_NEAR(barScale(), 1.0 / 3, 1e-9);
    h.deactivate();
    h.advanceFrames(60);
    EXPECT_NEAR(barScale(), 1.0 / 3, 1e-9) << "no progress while away";
    h.activate();
    // The 30 frames before the pause and these 59 make 89, so the message still has one to go; the
    // 60 spent away do not count.
    h.advanceFrames(59);
    EXPECT_TRUE(takeEvents() == Events{AdMobAsV3::DESTROY_BANNER});
    h.advanceFrames(1);
    // The show was asked for outside the hold and still fails, because the hold that began with
    // the return is what counts when the message ends, 60 frames later.
    EXPECT_EQ(takeEvents(), (Events{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}))
        << "two seconds after the return is within the hold";
}

TEST_F(AdMobAsV3Test, TheMessageThenTheAdAndTheCloseSequence) {
    consentThenWrapper();
    pastTheHold();
    ad->showInterstitialAd(true);
    h.advanceFrames(90);
    EXPECT_EQ(adMob->shownCount(Format::Interstitial), 1);
    // The show has been sent when the message ends, but the ad takes a moment more to open.
    h.advanceMs(150);
    ASSERT_TRUE(adMob->adOpen());
    auto rect = std::dynamic_pointer_cast<Shape>(onStage("transitionRec"));
    ASSERT_TRUE(rect) << "black cover while the ad is open";
    auto loading = std::dynamic_pointer_cast<Loading>(onStage("loadingMessageAd"));
    ASSERT_TRUE(loading);
    testing::adsShot(h, "interstitial");
    // The Loading object stays on the stage under the ad; only its text and bar are hidden. It
    // goes later, in the close sequence below.
    EXPECT_FALSE(loading->getChildByName("loading")->visible());
    EXPECT_FALSE(loading->getChildByName("progress_bar")->visible());
    takeEvents();
    // Counted before the close, so the check is for one request more and does not depend on how
    // many came earlier.
    const int before = requestCount(Format::Interstitial);

    ASSERT_TRUE(adMob->closeAd());
    h.advanceMs(1);
    EXPECT_EQ(takeEvents(), (Events{AdMobAsV3::SCREEN_DISMISSED}));
    EXPECT_EQ(requestCount(Format::Interstitial), before + 1) << "the next preload at once";
    struct Step {
        double atMs;
        bool loading;
        bool rect;
    };
    // Times run from the close, in milliseconds. Each pair brackets one removal: the message goes
    // between 850 and 1050, the black cover between 1850 and 2050.
    const Step steps[] = {{850, true, true}, {1050, false, true}, {1850, false, true}, {2050, false, false}};
    // One millisecond has already passed since the close, so the first step advances 849 to stand
    // at 850.
    double now = 1;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.atMs);
        h.advanceMs(s.atMs - now);
        now = s.atMs;
        EXPECT_EQ(onStage("loadingMessageAd") != nullptr, s.loading);
        EXPECT_EQ(onStage("transitionRec") != nullptr, s.rect);
    }
    EXPECT_TRUE(adLog("closeMcLoading called"));
    EXPECT_FALSE(adLog("transitionRec doesnt exist"));
}

TEST_F(AdMobAsV3Test, WaitModeWithoutEndIsEndedByTheNextActivation) {
    withoutPreload();
    // A load of 1e9 ms does not finish within the test, so nothing but the wait itself can produce
    // an event.
    adMob->loads(Format::Interstitial).setDefault(SimulatedAdScript::loads(1e9));
    // Zero seconds means a wait without an end: a full minute later the timer is still running and
    // has reported nothing.
    ad->loadInterstitialAd(false, 0);
    h.advanceMs(60000);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ad->timerRunning());
    h.deactivate();
    h.advanceMs(5000);
    EXPECT_TRUE(events.empty()) << "ticks away from the app leave a wait without end without end";
    h.activate();
    // Coming back to the app is what ends such a wait, with the same two events as one that runs
    // out.
    EXPECT_EQ(takeEvents(), (Events{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_FALSE(ad->timerRunning());
    h.advanceMs(5000);
    EXPECT_TRUE(events.empty()) << "the stopped wait sends nothing more";
}

TEST_F(AdMobAsV3Test, WaitTicksInTheBackgroundAreNotCounted) {
    withoutPreload();
    adMob->loads(Format::Interstitial).setDefault(SimulatedAdScript::loads(1e9));
    ad->loadInterstitialAd(false, 5);
    h.advanceMs(2500);
    h.deactivate();
    // By the clock 12.5 s have passed, well over the five asked for, but only 2.5 s of them in the
    // foreground.
    h.advanceMs(10000);
    EXPECT_TRUE(events.empty()) << "a five-second wait keeps its foreground seconds";
    EXPECT_TRUE(adLog("timer is extended"));
    EXPECT_TRUE(ad->timerRunning());
}

TEST_F(AdMobAsV3Test, WaitModeRunsOutWithFailedLoadThenTimerEnded) {
    withoutPreload();
    adMob->loads(Format::Interstitial).setDefault(SimulatedAdScript::loads(1e9));
    ad->loadInterstitialAd(false, 3);
    // Stops at 2.9 s, then goes to 3.1 s, so the end must fall near the three seconds asked for.
    h.advanceMs(2900);
    EXPECT_TRUE(events.empty());
    h.advanceMs(200);
    EXPECT_EQ(takeEvents(), (Events{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_TRUE(adLog("Timer interstitial ended"));
}

TEST_F(AdMobAsV3Test, ANewWaitStopsTheOneBefore) {
    withoutPreload();
    adMob->loads(Format::Interstitial).setDefault(SimulatedAdScript::loads(1e9));
    ad->loadInterstitialAd(false, 2);
    h.advanceMs(1000);
    ad->loadInterstitialAd(false, 10);
    // The first wait would have ended one second into this stretch, at 2 s, so the silence shows
    // that it was stopped.
    h.advanceMs(5000);
    EXPECT_TRUE(events.empty()) << "the replaced wait sends nothing";
    // This brings the second wait to 10.1 s, just past its end. Exactly one pair of events may
    // come out.
    h.advanceMs(5100);
    EXPECT_EQ(takeEvents(), (Events{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
}

TEST_F(AdMobAsV3Test, WaitModeShowsTheAdOnceItArrives) {
    withoutPreload();
    pastTheHold();
    ad->loadInterstitialAd(false, 5);
    // Time enough for the load to arrive and be shown without any further call, well inside the
    // five-second wait.
    h.advanceMs(1100);
    EXPECT_EQ(adMob->shownCount(Format::Interstitial), 1);
    EXPECT_TRUE(adLog("timer interstitial stopped"));
    // Runs far past the five seconds: a wait still ticking after the ad was shown would report a
    // failure here.
    h.advanceMs(10000);
    EXPECT_EQ(std::count(events.begin(), events.end(), AdMobAsV3::FAILED_LOAD), 0);
}

TEST_F(AdMobAsV3Test, AutoDisplayCountsTheLoadAndARefusedRequestDoesNot) {
    consentThenWrapper();
    ad->loadInterstitialAd(true);
    // The count rises as soon as the load is accepted, with no time stepped and nothing shown yet.
    EXPECT_EQ(AdMobAsV3::interstialShowedUp, 1);
    adMob->loads(Format::Interstitial).queue(SimulatedAdScript::refused());
    ad->loadInterstitialAd(true);
    // Still 1, as the refused request is reported as a failure and leaves the count alone.
    EXPECT_EQ(AdMobAsV3::interstialShowedUp, 1);
    EXPECT_EQ(takeEvents(), (Events{AdMobAsV3::FAILED_LOAD}));
}

TEST_F(AdMobAsV3Test, AFailedLoadRemovesTheMessageAtOnceAndAnswersOnce) {
    withoutPreload();
    // The failure comes at 500 ms, long before the message's three seconds are over, so the check
    // at 600 ms can only pass if the failure itself removes the message.
    adMob->loads(Format::Interstitial).queue(SimulatedAdScript::fails(AdMobPlugin::kErrorNoFill, 500));
    ad->loadInterstitialAd(false, 0, true);
    ad->showInterstitialAd(true);
    h.advanceMs(600);
    EXPECT_FALSE(onStage("loadingMessageAd"));
    EXPECT_TRUE(adLog("ERROR receiving Interstitial Ad, error code: '3'"));
    // Goes past the point where the message would have ended; if it were still running, a second
    // FAILED_LOAD and a TIMER_ENDED would follow.
    h.advanceMs(5000);
    EXPECT_EQ(takeEvents(), (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD}));
}

struct BannerCase {
    const char* name;
    bool top;
    // Edges in stage units, measured from the top of the stage.
    double backdropTop, backdropBottom, stripTop, stripBottom;
};

class AdMobBanner : public AdsFixture, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdMobBanner, BackdropAndStripInStageUnits) {
    device.setScreenSize(1280, 960);
    adMob->setBannerSize(1280, 50);
    auto units = interstitialOnly();
    units.androidBannerId = "ca-app-pub-0000000000000000/0000000008";
    consentThenWrapper(units);
    GetParam().top ? ad->showAdTop() : ad->showAdBottom();
    h.advanceMs(300);
    // The lines below dereference both, so the test stops here if either was not made.
    ASSERT_TRUE(ad->subBanner() && ad->secondBanner());
    const Rect backdrop = ad->subBanner()->getBounds(&h.stage());
    const Rect strip = ad->secondBanner()->getBounds(&h.stage());
    EXPECT_NEAR(backdrop.y, GetParam().backdropTop, 1e-9);
    EXPECT_NEAR(backdrop.y + backdrop.height, GetParam().backdropBottom, 1e-9);
    EXPECT_NEAR(strip.y, GetParam().stripTop, 1e-9);
    EXPECT_NEAR(strip.y + strip.height, GetParam().stripBottom, 1e-9);
    EXPECT_EQ(backdrop.width, 1280);
    EXPECT_EQ(strip.width, 1280);
    // Neighbours in the child order, with the strip drawn directly over the backdrop.
    EXPECT_EQ(h.stage().getChildIndex(ad->subBanner().get()) + 1,
              h.stage().getChildIndex(ad->secondBanner().get()));
    EXPECT_TRUE(adLog("Banner Dimensions: 1280 x 50"));

    testing::startScreenBehind(h);
    ad->setVisibility(true);
    testing::adsShot(h, std::string("banner-") + GetParam().name);
    EXPECT_TRUE(h.stage().getChildByName("simulatedBanner")) << "the network's banner is drawn";
    ad->setVisibility(false);
    EXPECT_FALSE(ad->subBanner()->parent());
    EXPECT_FALSE(h.stage().getChildByName("simulatedBanner"));
    EXPECT_FALSE(adMob->bannerVisible());
    // Starts from hidden, so one toggle must bring back the backdrop, the flag and the network's
    // banner together.
    ad->toggleAdVisibility();
    EXPECT_TRUE(ad->subBanner()->parent());
    EXPECT_TRUE(ad->adIsVisible);
    EXPECT_TRUE(adMob->bannerVisible());
    ad->destroyAd();
    EXPECT_FALSE(ad->subBanner()->parent());
    EXPECT_EQ(ad->bannerPosition(), "");
}

// The strip lies against the backdrop on its inner side. At the bottom it is 708.8 to 715.2 and
// the backdrop goes on to 768; at the top the backdrop ends at 52.8 and the strip at 59.2. Both
// cases give heights of 52.8 and 6.4.
INSTANTIATE_TEST_SUITE_P(Placement, AdMobBanner,
                         ::testing::Values(BannerCase{"bottom", false, 715.2, 768, 708.8, 715.2},
                                           BannerCase{"top", true, 0, 52.8, 52.8, 59.2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMobAsV3Test, VisibilityWithoutABannerLeavesNoBackdrop) {
    consentThenWrapper();
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        ad->setVisibility(visible);
        // The flag takes the value asked for even with no banner to apply it to, unlike the toggle
        // below.
        EXPECT_EQ(ad->adIsVisible, visible);
        EXPECT_FALSE(ad->subBanner());
    }
    ad->toggleAdVisibility();
    // The loop leaves the flag false; the toggle tries true, finds no banner and goes back to
    // false.
    EXPECT_FALSE(ad->adIsVisible) << "a failed toggle flips back";
    const auto& lines = h.log().lines();
    // One line for each of the two setVisibility() calls and one for the toggle.
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "[AdMob] cant change visibility - do you have an ad loaded?"),
        3);
    ad->showAdBottom();
    EXPECT_TRUE(adLog("[WARNING] no banner Id set in constructor!"));
}

struct DestroyCase {
    int delayMs;
    Events atOnce;
    Events afterDelay;
};

class AdMobBannerRemoval : public AdsFixture, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(AdMobBannerRemoval, ADelayBelowASecondRemovesAtOnce) {
    consentThenWrapper();
    ad->timerHandlerEndDestroyBannerStart(GetParam().delayMs);
    EXPECT_EQ(takeEvents(), GetParam().atOnce);
    // Ten milliseconds past the delay, so a removal that was put off is certain to have run.
    h.advanceMs(GetParam().delayMs + 10);
    EXPECT_EQ(takeEvents(), GetParam().afterDelay);
}

// 999 and 1000 stand on either side of the limit. Below it the removal is reported during the call
// and nothing follows; from 1000 on the call reports nothing, and the timer's end comes before the
// removal.
INSTANTIATE_TEST_SUITE_P(
    Delay, AdMobBannerRemoval,
    ::testing::Values(DestroyCase{0, {AdMobAsV3::DESTROY_BANNER}, {}},
                      DestroyCase{999, {AdMobAsV3::DESTROY_BANNER}, {}},
                      DestroyCase{1000, {}, {AdMobAsV3::TIMER_ENDED, AdMobAsV3::DESTROY_BANNER}}),
    [](const auto& info) { return "ms" + std::to_string(info.param.delayMs); });

TEST_F(AdMobAsV3Test, RewardedVideoShowsAfterItsHoldAndReportsTheReward) {
    auto units = interstitialOnly();
    units.androidRewardId = "ca-app-pub-0000000000000000/0000000007";
    consentThenWrapper(units);
    EXPECT_EQ(requestCount(Format::RewardedVideo), 1);
    // Time for the reward ad to load, so the refusal that follows is due to the hold.
    h.advanceMs(300);
    ad->showRewardAd();
    EXPECT_EQ(takeEvents(), (Events{AdMobAsV3::FAILED_LOAD})) << "within two seconds of the run's start";
    // Brings the run to 2.3 s, past the two-second hold.
    h.advanceMs(2000);
    ad->showRewardAd();
    h.advanceMs(150);
    // The video has to finish before the ad is closed, as the reward is reported for a video
    // watched to its end.
    ASSERT_TRUE(adMob->finishVideo());
    h.advanceMs(1);
    ASSERT_TRUE(adMob->closeAd());
    h.advanceMs(1);
    EXPECT_TRUE(ad->didReceiveReward());
    Events e = takeEvents();
    // Other events may come in between, so the reward is only looked for, while the close must be
    // the last.
    EXPECT_NE(std::find(e.begin(), e.end(), AdMobAsV3::REWARDED_REWARDED), e.end());
    EXPECT_EQ(e.back(), AdMobAsV3::REWARDED_CLOSED);
    EXPECT_EQ(requestCount(Format::RewardedVideo), 2) << "the next one loads after the close";
}

TEST_F(AdMobAsV3Test, CallsWhileInTheBackgroundSendNothing) {
    consentThenWrapper();
    h.deactivate();
    ad->loadInterstitialAd(false, 3);
    ad->showInterstitialAd(true);
    ad->showRewardAd();
    ad->showAdTop();
    // Not even FAILED_LOAD comes, unlike the same kinds of call made before consent, so a caller
    // in the background gets no answer to wait for.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->isInterstitialReady());
}

TEST_F(AdMobAsV3Test, AnUnsupportedNetworkLeavesTheWrapperInert) {
    // Set before the wrapper is made, as support is already missing when it starts up.
    adMob->setSupported(false);
    consentThenWrapper();
    EXPECT_FALSE(ad->isSupported());
    EXPECT_TRUE(adLog("AdMob is not supported on this platform."));
    EXPECT_FALSE(adMob->initialisedWith());
    // Called to show that they pass without effect on a wrapper that never started the network.
    ad->setVisibility(false);
    ad->loadInterstitialAd(false, 0, true);
    EXPECT_TRUE(adMob->requests().empty());
}

TEST_F(AdMobAsV3Test, TimersAndFadesAfterTheWrapperIsGoneDoNothing) {
    withoutPreload();
    adMob->loads(Format::Interstitial).setDefault(SimulatedAdScript::loads(1e9));
    // Leaves two things pending when the wrapper goes: a two-second wait and the three-second
    // message.
    ad->loadInterstitialAd(false, 2);
    ad->showInterstitialAd(true);
    takeEvents();
    ad.reset();
    EXPECT_FALSE(onStage("loadingMessageAd")) << "the wrapper takes its drawings with it";
    // Counted after the wrapper is gone, so anything logged while it was being taken down is left
    // out.
    const std::size_t lines = h.log().lines().size();
    // Covers the end of both the wait and the message. A callback that still ran would show up as
    // a new log line or an event.
    h.advanceMs(5000);
    EXPECT_EQ(h.log().lines().size(), lines);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace tov
