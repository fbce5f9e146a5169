/*
 * Runs the root scene from the preloader to the start screen and the map on simulated time, with
 * simulated ads and a consent server on the local machine. Most tests store an agreement, launch,
 * and advance frames until the start label is reached; only then do they use the map, the rate
 * button, the ads or the sound. The waits have an upper bound, so a scene that gets stuck fails
 * its test instead of hanging it. The sound tests add a mixer on a null backend to the same
 * fixture.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <set>

#include "ads/RateBoxExample.h"
#include "app/LeaveUi.h"
#include "app/LoadingCurtain.h"
#include "platform/core/MouseEvent.h"
#include "platform/net/UrlOpener.h"
#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SoundMixer.h"
#include "privacy/BootUp.h"
#include "stages/SoundPlayControl.h"
#include "stages/UIStartPage.h"
#include "tests/app/RootFixture.h"
#include "tov/BuildConfig.h"

namespace tov {
namespace {

constexpr int kFramesPerSecond = Scheduler::kFrameRate;

using RootSceneTest = testing::RootFixture;

// This is the scheduler's time, which moves as the tests advance frames, so the limits below don't
// depend on the speed of the machine.
double nowMs(Harness& h) {
    return h.runtime().scheduler().nowMs();
}

TEST_F(RootSceneTest, TheStartScreenComesNoEarlierThanFiveSecondsEvenWithConsentStored) {
    storeAgreement(1);
    RootScene& root = launch();
    // Becomes the time of the first frame with a full bar. If the bar never fills it stays at -1,
    // and the upper limit checked below fails as well.
    double fullAt = -1;
    while (!onStart() && nowMs(h) < 10000) {
        // The flag has to be on in the frames before 5000 ms and off from then on, even if the
        // jump to the start screen comes a little later.
        EXPECT_EQ(root.preloaderActive, nowMs(h) < 5000) << "at " << nowMs(h) << " ms";
        h.advanceFrames(1);
        if (fullAt < 0 && root.percentage >= 1) fullAt = nowMs(h);
    }
    ASSERT_TRUE(onStart());
    EXPECT_TRUE(BootUp::instance().isInit());
    EXPECT_GE(nowMs(h), 5000);
    // The jump may trail the full bar by one look of 1000 ms, with 50 ms to spare for frame steps.
    // A bar full at 5000 ms allows a start up to 6050 ms.
    EXPECT_LE(nowMs(h), fullAt + 1000 + 50) << "the wait-and-go looks once a second";
    EXPECT_FALSE(root.preloaderActive);
    EXPECT_EQ(root.countPlay, 1);
    EXPECT_EQ(root.chh(), 0);
}

TEST_F(RootSceneTest, ThePercentageTextCountsWholeNumbersFromZeroToAHundred) {
    storeAgreement(1);
    RootScene& root = launch();
    EXPECT_EQ(percentText(), "");
    const std::regex shape("([0-9]+)%");
    // Starting below zero lets a first reading of "0%" pass the check that the number never falls.
    int last = -1;
    std::set<int> seen;
    while (root.percentage < 1 && nowMs(h) < 10000) {
        h.advanceFrames(1);
        const std::string text = percentText();
        // The text is still empty before the count begins, and those frames are skipped.
        if (text.empty()) continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, shape)) << text;
        const int shown = std::stoi(m[1]);
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, 100);
        auto bar = root.barContent()->getChild<MovieClip>("loadbar")->getChildByName("bar");
        EXPECT_DOUBLE_EQ(bar->scaleX(), root.percentage);
        // The number is cut off, not rounded: a percentage of 0.299 shows as 29%. So "100%" can't
        // appear before the bar is really full.
        EXPECT_EQ(shown, static_cast<int>(root.percentage * 100)) << text;
        last = shown;
        seen.insert(shown);
    }
    EXPECT_EQ(percentText(), "100%");
    EXPECT_LE(*seen.begin(), 1);
    EXPECT_EQ(root.totalFrameToLoad, kFramesPerSecond * 5) << "the bar fills over the frame rate x 5 ticks";
}

// What holds the jump to "start" once the bar is full, and what lets it go.
struct HoldCase {
    const char* name;
    // Measured on the scheduler's clock. 4900 lies just before the five seconds of the bar, 5300
    // just after them.
    double atMs;  // when it holds
    std::function<void(Harness&, RootScene&)> hold;
    std::function<void(Harness&, RootScene&)> release;
};

// The fixture is already a gtest Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class RootHoldTest : public testing::RootFixture, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RootHoldTest, TheJumpToStartWaitsUntilItIsLetGo) {
    storeAgreement(1);
    RootScene& root = launch();
    ASSERT_TRUE(h.advanceUntil([&] { return nowMs(h) >= GetParam().atMs; }, 10 * kFramesPerSecond));
    GetParam().hold(h, root);
    // Long enough to rule out a slow bar: a hold that begins at 4900 ms is still looked at near
    // 12900 ms. A full bar on the preloader's frame then shows that the hold alone keeps the scene
    // there.
    h.advanceMs(8000);
    EXPECT_EQ(root.percentage, 1);
    EXPECT_EQ(root.currentFrame(), RootScene::kPreloaderFrame);
    GetParam().release(h, root);
    const double released = nowMs(h);
    ASSERT_TRUE(h.advanceUntil([&] { return onStart(); }, 2 * kFramesPerSecond));
    // The scene goes on at its next look, at most a second after the release, plus the same 50 ms
    // for frame steps.
    EXPECT_LE(nowMs(h) - released, 1000 + 50);
}

// The tests are named by index, because the cases' own names contain spaces, which gtest doesn't
// allow in a test name.
INSTANTIATE_TEST_SUITE_P(Holds, RootHoldTest,
                         // Away in the first 5 s: no resume panel, but the bar fills while the app is away.
                         ::testing::Values(HoldCase{"the app in the background", 4900,
                                                    [](Harness& h, RootScene&) { h.deactivate(); },
                                                    [](Harness& h, RootScene&) { h.activate(); }},
                                           // Away once the bar is full: the resume panel waits for its tap.
                                           HoldCase{"the resume panel up", 5300,
                                                    [](Harness& h, RootScene& r) {
                                                        // The app is back in front straight away, so from
                                                        // here on only the open panel holds the jump.
                                                        h.deactivate();
                                                        h.activate();
                                                        EXPECT_TRUE(r.leaveui->resumeOn);
                                                    },
                                                    [](Harness& h, RootScene& r) {
                                                        const Point p = h.centreOf(
                                                            *r.leaveui->getChildByName("resume_ui"));
                                                        h.tap(p.x, p.y);
                                                        EXPECT_FALSE(r.leaveui->resumeOn);
                                                    }}),
                         [](const auto& info) { return std::to_string(info.index); });

// A consent server that takes the request and never answers.
class SilentServer {
public:
    // The socket listens but never accepts. The system completes the connection from the backlog,
    // so a client connects and sends its request, and then waits for an answer that doesn't come.
    SilentServer() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which makes the system pick a free one.
        // getsockname then reads back which port it was.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), len);
        ::listen(_fd, 8);
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(_fd); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    int _fd = -1;
    int _port = 0;
};

TEST_F(RootSceneTest, AConsentServerThatNeverAnswersFallsBackAndTheGameStarts) {
    SilentServer silent;
    // The address has to be set before the launch, which starts the consent request.
    ASSERT_TRUE(ConsentServer::setBase(silent.base()));
    RootScene& root = launch();
    const auto framesBefore = h.runtime().scheduler().frameCount();
    h.advanceFrames(100);
    EXPECT_FALSE(BootUp::instance().isInit()) << "still waiting for the server";
    // Shows that the wait doesn't block the loop: all 100 frames asked for were run while the
    // request was open.
    EXPECT_EQ(h.runtime().scheduler().frameCount(), framesBefore + 100) << "frames go on while it waits";
    h.tap(640, 384);  // input is taken while it waits
    EXPECT_EQ(root.percentage, 0) << "the bar waits for consent";
    // Together with the 100 frames above, this puts the fallback between roughly frame 100 and
    // frame 220 after the launch.
    ASSERT_TRUE(h.advanceUntil([&] { return BootUp::instance().isInit(); }, 120));
    EXPECT_TRUE(h.advanceUntil([&] { return onStart(); }, 10 * kFramesPerSecond));
}

TEST_F(RootSceneTest, TheRateButtonShowsFromTheSecondVisitOfStart) {
    storeAgreement(1);
    RootScene& root = launch();
    ASSERT_TRUE(h.advanceUntil([&] { return onStart(); }, 10 * kFramesPerSecond));
    ASSERT_NE(root.rateBox, nullptr) << "the simulated network is supported";
    auto button = root.screen()->getChildByName("rateus_btn");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->visible());
    // Leaving for the show screen and coming back makes the second visit, which raises countPlay
    // from 1 to 2.
    root.map().work(RootScene::kShow, 1, 1);
    root.map().work(RootScene::kStart, 1, 1);  // replay
    EXPECT_EQ(root.countPlay, 2);
    // Looked up again after the replay instead of relying on the pointer from the first visit.
    button = root.screen()->getChildByName("rateus_btn");
    EXPECT_TRUE(button->visible());
}

// Where the device has no rating prompt, the rate button opens the game's store page through the
// store link.
TEST_F(RootSceneTest, WithoutARatingPromptTheRateButtonOpensTheStorePage) {
    std::vector<std::string> opened;
    // Records the last argument of the launch command, the address, and starts no browser. The
    // lambda refers to a local vector, so it is taken out again before the test ends.
    UrlOpener::setLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    storeAgreement(1);
    RootScene& root = launch();
    ASSERT_TRUE(h.advanceUntil([&] { return onStart(); }, 10 * kFramesPerSecond));
    // Without a rate box the scene is in the state of a device that has no rating prompt.
    root.rateBox.reset();
    auto button = root.screen()->getChildByName("rateus_btn");
    ASSERT_NE(button, nullptr);
    button->dispatchEvent(MouseEvent::MOUSE_DOWN);
    UrlOpener::setLauncher(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{build::kStoreUrl});
}

TEST_F(RootSceneTest, PlayActsOncePerVisitThroughOneInterstitial) {
    storeAgreement(1);
    RootScene& root = launch();
    ASSERT_TRUE(h.advanceUntil([&] { return onStart(); }, 10 * kFramesPerSecond));
    h.advanceMs(AdMobAsV3::ACTIVATE_TIME_DELAY);
    auto play = root.screen()->getChildByName("playBtn");
    // Three taps before the ad and three after the handover must still add up to one interstitial
    // and one handover.
    for (int i = 0; i < 3; ++i) h.tap(h.centreOf(*play).x, h.centreOf(*play).y);
    EXPECT_TRUE(root.preloaderActive) << "the ad's loss of focus opens no resume panel";
    // The handover is made only after the ad has closed, so the list has to be empty while the ad
    // is up.
    EXPECT_TRUE(root.map().handovers().empty()) << "the map waits for the ad";
    ASSERT_TRUE(h.advanceUntil([&] { return !root.map().handovers().empty(); }, 20 * kFramesPerSecond));
    for (int i = 0; i < 3; ++i) h.tap(h.centreOf(*play).x, h.centreOf(*play).y);
    h.advanceMs(5000);
    EXPECT_EQ(adMob->shownCount(SimulatedAdMobPlugin::Format::Interstitial), 1);
    EXPECT_EQ(root.map().handovers(), (std::vector<StageHandover>{{"hairsalon", 2, 1}}));
    EXPECT_FALSE(root.preloaderActive);
}

// The root's own curtain: after the start page's visit (count 1) the curtain of stage 2 makes the
// count even and asks for an interstitial; stage 3's does not.
TEST_F(RootSceneTest, TheMapStartsTheRootsCurtainWhichAsksForAnAdAtStageTwoNotThree) {
    storeAgreement(1);
    RootScene& root = launch();
    ASSERT_TRUE(h.advanceUntil([&] { return onStart(); }, 10 * kFramesPerSecond));
    h.advanceMs(AdMobAsV3::ACTIVATE_TIME_DELAY);
    ASSERT_NE(root.loadingMc, nullptr);
    root.map().work("hairsalon", 2, 1);
    // The map holds its next step until the waiting tile is tapped.
    tapTile();
    root.map().work("cooking", 2, 2);
    // The start visit counted 1 and this curtain makes it 2. The even number is what asks for the
    // ad; the next curtain makes it 3 and passes without one.
    EXPECT_EQ(root.countPlay, 2);
    EXPECT_TRUE(root.preloaderActive) << "the curtain waits for its ad";
    ASSERT_TRUE(h.advanceUntil([&] { return !root.preloaderActive; }, 20 * kFramesPerSecond));
    EXPECT_EQ(adMob->shownCount(SimulatedAdMobPlugin::Format::Interstitial), 1);
    tapTile();
    h.advanceMs(1500);
    root.map().work("game1", 2, 3);
    EXPECT_EQ(root.countPlay, 3);
    EXPECT_FALSE(root.preloaderActive) << "an odd count asks for no ad";
    EXPECT_FALSE(root.loadingMc->visible());
}

TEST_F(RootSceneTest, TheShowScreenShowsTheSecondNetworksInterstitialOnceItIsReady) {
    // The second network starts only with consent to interest-based ads.
    storeRecord({{"level", {{"int_agree", 1}, {"int_callback", 0}, {"int_iba", 1}}},
                 {"defaultSettingsData", "btnMainConsent.scaleX:'1'"}});
    RootScene& root = launch();
    // Both conditions are needed, as the second network may become ready at another time than the
    // start screen.
    ASSERT_TRUE(h.advanceUntil([&] { return onStart() && root.chartBoost; }, 10 * kFramesPerSecond));
    root.map().work(RootScene::kShow, 1, 1);
    EXPECT_TRUE(root.chartBoostInterstitial());
    EXPECT_TRUE(h.advanceUntil([&] { return chartboost->shownCount() == 1; }, 5 * kFramesPerSecond));
}

// The root's sound on the null backend with the game's sounds.
class RootSoundTest : public testing::RootFixture {
protected:
    // The mixer becomes current before a test launches the scene, so its sounds go to the backend
    // read here.
    void SetUp() override {
        RootFixture::SetUp();
        SoundMixer::setCurrent(&mixer);
        SoundPlayControl::reset();
    }
    // The base class removes the scene first, while the mixer is still there to take its calls.
    // The pointer is cleared before the mixer member is destroyed.
    void TearDown() override {
        RootFixture::TearDown();
        SoundPlayControl::reset();
        SoundMixer::setCurrent(nullptr);
    }
    bool playing(const char* name) const { return !backend.playing(name).empty(); }
    // Sets the clip nested inside the button, which has the same name: frame 1 is on, frame 2 is
    // off. The scene must have been launched before.
    void toggle(int frame) { game->musicBtn()->getChild<MovieClip>("musicBtn")->gotoAndStop(frame); }

    NullSoundBackend backend{h.runtime().scheduler()};
    SoundMixer mixer{backend,
                     SoundLibrary::load(std::string(TOV_SOURCE_DIR) + "/assets/sounds/manifest.json"),
                     h.runtime().scheduler()};
};

TEST_F(RootSoundTest, MusicStartsOnlyPastThePreloaderAndWithTheToggleOn) {
    storeAgreement(1);
    RootScene& root = launch();
    root.activateSound(true);
    EXPECT_FALSE(playing("BGM")) << "nothing on the preloader";
    ASSERT_TRUE(h.advanceUntil([&] { return onStart(); }, 10 * kFramesPerSecond));
    h.advanceFrames(1);
    EXPECT_TRUE(playing("BGM")) << "the music toggle starts it with the start page";
    root.activateSound(false);
    // Only the toggle's frame changes here, so the silence after the next activateSound(true)
    // comes from the toggle.
    toggle(2);
    root.activateSound(true);
    EXPECT_FALSE(playing("BGM")) << "the toggle is off";
    toggle(1);
    root.activateSound(true);
    EXPECT_TRUE(playing("BGM"));
    SoundPlayControl::playSoundMethod("games", "GoodSound", 1);
    root.activateSound(false);
    EXPECT_FALSE(playing("BGM"));
    EXPECT_FALSE(playing("GoodSound")) << "effects stop too";
}

TEST_F(RootSoundTest, ALinkToTheStoreMutesTheGameCoversTheLossOfFocusAndTheReturnBringsMusicBack) {
    storeAgreement(1);
    RootScene& root = launch();
    ASSERT_TRUE(h.advanceUntil([&] { return onStart(); }, 10 * kFramesPerSecond));
    root.activateSound(true);
    // Stands in for a tap on the store link. The music stops and the flag is set before the app
    // loses focus, and the return to the app clears the flag and starts the music again.
    Kelvaro::DISPACHER().dispatchEvent(Kelvaro::MOREAPPS_CLICKED);
    EXPECT_FALSE(playing("BGM"));
    EXPECT_TRUE(root.KelvaroOutClick);
    EXPECT_TRUE(root.chartBoostInterstitial()) << "the store's loss of focus opens no resume panel";
    h.deactivate();
    h.activate();
    EXPECT_TRUE(playing("BGM"));
    EXPECT_FALSE(root.KelvaroOutClick);
    // A panel closed afterwards changes nothing more for the sound.
    Kelvaro::DISPACHER().dispatchEvent(Kelvaro::MOREAPPS_DISMISSED);
    // Exactly one playing sound means the late dismissal neither stopped the music nor started it
    // a second time.
    EXPECT_EQ(backend.playing("BGM").size(), 1u);
}

TEST(RootScene, RandomNumberDrawsEveryWholeNumberFromLowToHigh) {
    EXPECT_EQ(RootScene::randomNumber(3, 3), 3);
    std::set<int> coin, range;
    // If the draws are even, the chance of missing one of the five values in 400 tries is about 1
    // in 10 to the 38th. Comparing whole sets also catches a value outside the range.
    for (int i = 0; i < 400; ++i) {
        coin.insert(RootScene::randomNumber());
        range.insert(RootScene::randomNumber(-2, 2));
    }
    EXPECT_EQ(coin, (std::set<int>{0, 1}));
    EXPECT_EQ(range, (std::set<int>{-2, -1, 0, 1, 2}));
}

}  // namespace
}  // namespace tov
