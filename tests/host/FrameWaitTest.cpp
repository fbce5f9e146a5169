/*
 * Checks how long the window may wait before its next frame and whether that wait counts as sleep.
 * Each test starts from a screen on which nothing moves, changes one thing, and asks FrameWait for
 * the wait. Work that needs the coming frame must keep the window awake, while a timer only limits
 * how long it sleeps. No frame runs between the change and the question unless a case advances the
 * harness itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/MovieClip.h"
#include "platform/core/Sprite.h"
#include "platform/core/Tween.h"
#include "platform/host/FrameWait.h"
#include "platform/host/Harness.h"
#include "platform/net/HttpClient.h"

namespace tov {
namespace {

// A still screen: a drawn sprite and a stopped clip of three frames, settled by a frame.
struct Screen {
    Harness harness;
    std::shared_ptr<Sprite> box = std::make_shared<Sprite>();
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>();

    Screen() {
        box->graphics().beginFill(0x336699);
        box->graphics().drawRect(0, 0, 50, 50);
        // With several frames, play() alone turns this clip into a running one, which the cases
        // with a playing clip build on.
        clip->setTotalFrames(3);
        clip->stop();
        harness.stage().addChild(box);
        harness.stage().addChild(clip);
        // A clip just added still keeps the window awake, as the case FrameScriptWaiting shows, so
        // a frame has to pass before the screen is still.
        harness.advanceFrames(1);
    }
};

struct WaitCase {
    const char* name;
    std::function<void(Screen&)> change;
    bool sleeping;
    int ms;  // the expected wait; -1: at most until the next frame
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameWaitTest : public ::testing::TestWithParam<WaitCase> {
protected:
    FrameWaitTest() { Log::setEchoToStderr(false); }
};

TEST_P(FrameWaitTest, AWindowSleepsOnlyWhenNothingRuns) {
    const WaitCase& c = GetParam();
    Screen screen;
    c.change(screen);
    // The true stands for a last frame that changed nothing; a test below passes false.
    const FrameWait::Wait wait = FrameWait::next(screen.harness.runtime(), true);
    EXPECT_EQ(wait.sleeping, c.sleeping);
    // For an awake window only the upper bound is checked: one frame's length in whole
    // milliseconds.
    if (c.ms >= 0)
        EXPECT_EQ(wait.ms, c.ms);
    else
        EXPECT_LE(wait.ms, 1000 / Scheduler::kFrameRate);
}

// A timer sets the length of the sleep: 250 ms gives 250, 0.4 ms gives 1, and 60000 ms is cut to
// the longest sleep. Tweens, clips playing on the stage, frame listeners, posted work and busy
// pollers allow no sleep at all.
INSTANTIATE_TEST_SUITE_P(
    Screens, FrameWaitTest,
    ::testing::Values(
        WaitCase{"StillScreen", [](Screen&) {}, true, FrameWait::kMaxSleepMs},
        WaitCase{"PendingTimer", [](Screen& s) { s.harness.runtime().scheduler().setTimeout(250, [] {}); },
                 true, 250},
        // Rounded up: waking before the timeout would only wake again.
        WaitCase{"TimerDueInPartOfAMillisecond",
                 [](Screen& s) { s.harness.runtime().scheduler().setTimeout(0.4, [] {}); }, true, 1},
        WaitCase{"TimerPastTheLongestSleep",
                 [](Screen& s) { s.harness.runtime().scheduler().setTimeout(60000, [] {}); }, true,
                 FrameWait::kMaxSleepMs},
        WaitCase{"RunningTween",
                 [](Screen& s) {
                     Tween::to(s.box, 1.0, {{Tween::Prop::X, 300}});
                 },
                 false, -1},
        WaitCase{"TweenOver",
                 [](Screen& s) {
                     Tween::to(s.box, 0.1, {{Tween::Prop::X, 300}});
                     // These frames must outlast the short tween; while it runs, the window stays
                     // awake as in the case before.
                     s.harness.advanceFrames(4);
                 },
                 true, FrameWait::kMaxSleepMs},
        WaitCase{"PlayingClipOnTheStage", [](Screen& s) { s.clip->play(); }, false, -1},
        WaitCase{"PlayingClipOffTheStage",
                 [](Screen& s) {
                     s.clip->play();
                     // The clip is still playing, but off the stage it has no frame to show, so it
                     // must not hold the window awake.
                     s.harness.stage().removeChild(s.clip.get());
                 },
                 true, FrameWait::kMaxSleepMs},
        WaitCase{"PlayingClipOfOneFrame",
                 [](Screen& s) {
                     // With a single frame there is nothing to move on to, so playing changes
                     // nothing.
                     s.clip->setTotalFrames(1);
                     s.clip->play();
                 },
                 true, FrameWait::kMaxSleepMs},
        WaitCase{"FrameScriptWaiting",
                 [](Screen& s) { s.harness.stage().addChild(std::make_shared<MovieClip>()); }, false, -1},
        WaitCase{"EnterFrameListener",
                 [](Screen& s) { s.box->addEventListener(Event::ENTER_FRAME, [](Event&) {}); }, false, -1},
        WaitCase{"PostedWork", [](Screen& s) { s.harness.runtime().scheduler().post([] {}); }, false, -1},
        WaitCase{"BusyPoller",
                 [](Screen& s) { s.harness.runtime().scheduler().addPoller([] {}, [] { return true; }); },
                 false, -1},
        WaitCase{"PollerWithNothingOnItsWay",
                 [](Screen& s) { s.harness.runtime().scheduler().addPoller([] {}, [] { return false; }); },
                 true, FrameWait::kMaxSleepMs}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameWaitTest, AFrameThatChangedKeepsTheWindowAwake) {
    Screen screen;
    // The screen is as still as in StillScreen; only the false, for a frame that changed, makes
    // the difference.
    const FrameWait::Wait wait = FrameWait::next(screen.harness.runtime(), false);
    EXPECT_FALSE(wait.sleeping);
    EXPECT_LE(wait.ms, 1000 / Scheduler::kFrameRate);
}

// A request on its way keeps the window awake (its answer comes through the client's poller);
// once it is cancelled the window may sleep.
TEST(FrameWaitTest, APendingRequestKeepsTheWindowAwake) {
    Screen screen;
    // Uses the screen's scheduler, so it is declared after the screen and destroyed before it.
    HttpClient client(screen.harness.runtime().scheduler());
    const HttpClient::RequestId id = client.get("http://127.0.0.1:9/", [](const HttpResponse&) {});
    // No frame has run since the request was made, so its answer cannot have been delivered yet,
    // whatever became of the connection.
    EXPECT_FALSE(FrameWait::next(screen.harness.runtime(), true).sleeping);
    client.cancel(id);
    EXPECT_TRUE(FrameWait::next(screen.harness.runtime(), true).sleeping);
}

}  // namespace
}  // namespace tov
