/*
 * Checks that easing curves, property tweens, clip transitions and repeating timers give the right
 * values at the right simulated time. A tween or timer test starts its animation, moves the
 * fixture's scheduler forward by milliseconds or frames, then reads the object or the counters
 * raised by its callbacks. Progress is elapsed time over duration, and the easing curve turns it
 * into the share of the way covered, so expected values can be worked out by hand or with
 * applyEase. The count of active tweens is read through a static call, so it covers tweens on
 * whatever object they move.
 */
#include <algorithm>

#include "platform/core/Ease.h"
#include "platform/core/Timer.h"
#include "platform/core/Transition.h"
#include "platform/core/Tween.h"
#include "tests/core/RuntimeFixture.h"
#include "tests/support/CountingAllocator.h"

namespace tov::test {
namespace {

TEST(EaseTest, ValuesAtSamplePoints) {
    struct Case {
        Ease ease;
        double t, expected;
    };
    // The expected values follow from the powers: at t = 0.5 QuadOut gives 1 - 0.5^2 = 0.75 and
    // QuintOut gives 1 - 0.5^5 = 31/32. QuadInOut at 0.25 is still in its first half, 2 * 0.25^2 =
    // 0.125. The last row passes a time beyond the end and expects it to be held at 1, so a late
    // frame can't carry a linear tween past its target.
    const Case cases[] = {
        {Ease::Linear, 0.25, 0.25},
        {Ease::QuadOut, 0.5, 0.75},
        {Ease::QuadIn, 0.5, 0.25},
        {Ease::QuadInOut, 0.25, 0.125},
        {Ease::QuintOut, 0.5, 1 - 1.0 / 32},
        {Ease::QuintIn, 0.5, 1.0 / 32},
        {Ease::QuadOut, 0, 0},
        {Ease::QuintOut, 1, 1},
        {Ease::Linear, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-12) << static_cast<int>(c.ease);
    EXPECT_GT(applyEase(Ease::BackOut, 0.7), 1.0) << "back overshoots";
}

class TweenTest : public RuntimeFixture {};

// Each property starts from its own value (rotation at 0, so that width and height follow the
// scale exactly), so a channel that reads or writes another property shows.
TEST_F(TweenTest, EachPropertyTweensFromItsOwnValueToItsTarget) {
    using P = Tween::Prop;
    struct Case {
        P prop;
        double to;
        double (*read)(const DisplayObject&);
    };
    // The targets differ from one another and from the starting values set below, so a tween that
    // doesn't move, or one that reaches another channel's target, fails its row.
    const Case cases[] = {
        {P::X, 31, [](const DisplayObject& o) { return o.x(); }},
        {P::Y, 42, [](const DisplayObject& o) { return o.y(); }},
        {P::ScaleX, 2, [](const DisplayObject& o) { return o.scaleX(); }},
        {P::ScaleY, 3, [](const DisplayObject& o) { return o.scaleY(); }},
        {P::Rotation, 45, [](const DisplayObject& o) { return o.rotation(); }},
        {P::Alpha, 0.25, [](const DisplayObject& o) { return o.alpha(); }},
        {P::Width, 50, [](const DisplayObject& o) { return o.width(); }},
        {P::Height, 60, [](const DisplayObject& o) { return o.height(); }},
    };
    for (const auto& c : cases) {
        // A fresh object for each row keeps the end value of one tween from becoming the start of
        // the next.
        auto s = box("s", 10);
        s->setX(1);
        s->setY(2);
        s->setScaleX(0.5);
        s->setScaleY(0.75);
        s->setAlpha(0.9);
        stage().addChild(s);
        // Read before the tween starts, since the half-way check needs the value the tween set out
        // from.
        const double from = c.read(*s);
        Tween::to(s, 0.2, {{c.prop, c.to}}, {0, Ease::Linear});
        // Three frames are 100 ms at 30 frames a second, half of the 0.2 s duration. With the
        // linear ease X then stands at (1 + 31) / 2 = 16. The four frames after that bring the
        // clock to about 233 ms, past the end, where the value has to rest on the target.
        runtime.scheduler().advanceFrames(3);
        EXPECT_NEAR(c.read(*s), (from + c.to) / 2, 1e-6) << "half way, property " << static_cast<int>(c.prop);
        runtime.scheduler().advanceFrames(4);
        EXPECT_NEAR(c.read(*s), c.to, 1e-9) << "at the end, property " << static_cast<int>(c.prop);
        stage().removeChild(s.get());
    }
}

TEST_F(TweenTest, MovesOverItsDurationWithTheDefaultEaseThenCompletesOnce) {
    auto s = box("s", 10);
    stage().addChild(s);
    int done = 0;
    Tween::to(s, 1.0, {{Tween::Prop::X, 100}}, {0, Ease::QuadOut, [&] { ++done; }});
    // Half the duration under QuadOut covers 75% of the way, so X is 75 and not 50. The next 600
    // ms bring the total to 1100 ms, and the 100 ms past the end must neither move the object
    // further nor call the completion callback a second time.
    runtime.scheduler().advanceMs(500);
    EXPECT_NEAR(s->x(), 75, 1e-9);
    runtime.scheduler().advanceMs(600);
    EXPECT_DOUBLE_EQ(s->x(), 100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, ZeroLengthAppliesAtOnceDelayWaits) {
    auto s = box("s", 10);
    bool done = false;
    // The clock isn't moved before the checks, so both the value and the completion callback have
    // to be handled inside the call itself.
    Tween::to(s, 0, {{Tween::Prop::Alpha, 0.5}}, {0, Ease::QuadOut, [&] { done = true; }});
    EXPECT_DOUBLE_EQ(s->alpha(), 0.5);
    EXPECT_TRUE(done);
    // The lone option is the delay: 1 s of waiting, then 0.5 s of movement. At 900 ms nothing has
    // moved; at 900 + 700 = 1600 ms the tween is past its end at 1500 ms.
    Tween::to(s, 0.5, {{Tween::Prop::Y, 10}}, {1.0});
    runtime.scheduler().advanceMs(900);
    EXPECT_DOUBLE_EQ(s->y(), 0) << "still in its delay";
    runtime.scheduler().advanceMs(700);
    EXPECT_DOUBLE_EQ(s->y(), 10);
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsQuietly) {
    auto s = box("s", 10);
    Tween::to(s, 1, {{Tween::Prop::X, 10}});
    // The test gives up its reference while the tween is still running. The scheduler then runs
    // past the full second, and the tween has to leave the active list without an object to move.
    s.reset();
    runtime.scheduler().advanceMs(1100);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

// A zoom in grows to the clip's own scale along a quintic ease-out: never past it, reaching it
// exactly when the time is up.
TEST_F(TweenTest, ZoomInEasesOutToItsOwnScaleWithoutOvershoot) {
    struct Case {
        double scaleX, scaleY;
    };
    // The second row uses unequal scales, so a zoom that aims at 1, or applies one axis to both,
    // fails.
    const Case cases[] = {{1, 1}, {1.5, 0.75}};
    for (const auto& c : cases) {
        auto s = box("s", 10);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        stage().addChild(s);
        bool done = false;
        const double start = runtime.scheduler().nowMs();
        Transition::start(s, Transition::Type::Zoom, Transition::Direction::In, 0.8, [&] { done = true; });
        double last = s->scaleX();
        EXPECT_DOUBLE_EQ(last, 0) << "starts from nothing";
        // A frame is a fraction of a millisecond longer than 33 ms, so the summed time may miss
        // 800 by a rounding error. The small tolerance keeps that from adding a 25th frame to the
        // 24 that make up 0.8 s.
        while (runtime.scheduler().nowMs() - start < 800 - 1e-6) {
            runtime.scheduler().advanceFrames(1);
            // Progress is capped at 1 for the same rounding reason. Half way, at 400 ms, QuintOut
            // gives 0.96875, so a clip with scale 1.5 is expected at 1.453125.
            const double k = std::min(1.0, (runtime.scheduler().nowMs() - start) / 800);
            EXPECT_NEAR(s->scaleX(), c.scaleX * applyEase(Ease::QuintOut, k), 1e-9) << k;
            EXPECT_NEAR(s->scaleY(), c.scaleY * applyEase(Ease::QuintOut, k), 1e-9) << k;
            EXPECT_LE(s->scaleX(), c.scaleX) << "overshoots at " << k;
            EXPECT_GE(s->scaleX(), last) << "springs back at " << k;
            // The callback must come with the frame that reaches full scale, neither a frame
            // earlier nor a frame later.
            EXPECT_EQ(done, k >= 1) << k;
            last = s->scaleX();
        }
        EXPECT_NEAR(runtime.scheduler().nowMs() - start, 800, 1e-6);
        EXPECT_TRUE(done);
        EXPECT_DOUBLE_EQ(s->scaleX(), c.scaleX);
        EXPECT_DOUBLE_EQ(s->scaleY(), c.scaleY);
        stage().removeChild(s.get());
    }
}

TEST_F(TweenTest, ZoomOutHidesAndRestoresScale) {
    auto s = box("s", 10);
    stage().addChild(s);
    bool done = false;
    Transition::start(s, Transition::Type::Zoom, Transition::Direction::Out, 0.8, [&] { done = true; });
    runtime.scheduler().advanceMs(850);
    EXPECT_TRUE(done);
    EXPECT_FALSE(s->visible());
    // The zoom shrinks the clip, so its own scale has to be put back once it is hidden. Otherwise
    // the photo transition below, whose checks are on alpha and colour, would bring back a clip
    // with no size.
    EXPECT_DOUBLE_EQ(s->scaleX(), 1);
    Transition::start(s, Transition::Type::Photo, Transition::Direction::In);
    EXPECT_TRUE(s->visible()) << "in shows the clip at once";
    runtime.scheduler().advanceMs(850);
    EXPECT_DOUBLE_EQ(s->alpha(), 1);
    EXPECT_TRUE(s->colorTransform().isIdentity());
}

// A clip sent out and, at the moment that ends, brought in again (a row of ingredients flashed
// away and back with the next ingredient): whichever of the two the clock runs first, the clip
// ends up shown at its own size, alpha and colour.
TEST_F(TweenTest, ATransitionStartedOnAClipInTransitionEndsItFirst) {
    using T = Transition;
    // Each type is paired with itself and with the other, four pairs in all, because the second
    // transition has to undo whatever the first one changed, even if it doesn't use those
    // properties itself.
    const T::Type types[] = {T::Type::Photo, T::Type::Zoom};
    for (T::Type out : types) {
        for (T::Type in : types) {
            auto s = box("s", 10);
            stage().addChild(s);
            T::start(s, out, T::Direction::Out, 0.8);
            // At 790 ms the outgoing transition has 10 ms left. Were it left running, its end
            // would fall inside the incoming one and could hide the clip again. The 900 ms that
            // follow run past both ends.
            runtime.scheduler().advanceMs(790);
            T::start(s, in, T::Direction::In, 0.8);
            runtime.scheduler().advanceMs(900);
            EXPECT_TRUE(s->visible());
            EXPECT_DOUBLE_EQ(s->alpha(), 1);
            EXPECT_DOUBLE_EQ(s->scaleX(), 1);
            EXPECT_TRUE(s->colorTransform().isIdentity());
            stage().removeChild(s.get());
        }
    }
}

// A scene taken down in the middle of its transitions: the clips' memory goes back.
TEST_F(TweenTest, AClipWhoseTransitionNeverEndedIsNotKeptOnceItIsGone) {
    struct Case {
        const char* what;
        Transition::Type type;
        bool killedFirst;  // its tweens killed (the scene's tear-down), else only let go of
    };
    const Case cases[] = {{"zoom, tweens killed", Transition::Type::Zoom, true},
                          {"photo, tweens killed", Transition::Type::Photo, true},
                          {"zoom, let go of", Transition::Type::Zoom, false}};
    int live[std::size(cases)] = {};  // outlives every block the allocators count
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        {
            // allocate_shared takes the object and its reference counts from the counting
            // allocator, usually as a single block. The count therefore falls to zero only when
            // weak references are gone too, not just when the sprite has been destroyed.
            auto clip = std::allocate_shared<Sprite>(CountingAllocator<Sprite>(&live[i]));
            Transition::start(clip, c.type, Transition::Direction::In);
            runtime.scheduler().advanceMs(100);
            if (c.killedFirst) Tween::killTweensOf(clip.get());
        }
        if (!c.killedFirst) runtime.scheduler().advanceMs(1000);  // the tween ends with nothing to move
        // Another clip's transition starts and runs before the count is read, so anything dropped
        // only at the next start or frame has had its chance to go.
        Transition::start(std::make_shared<Sprite>(), Transition::Type::Zoom, Transition::Direction::In);
        runtime.scheduler().advanceMs(100);  // the killed tweens are let go of at the next frame
        EXPECT_EQ(live[i], 0) << c.what;
    }
}

class TimerTest : public RuntimeFixture {};

TEST_F(TimerTest, RepeatCountStopRestartAndReset) {
    Timer t(100, 3);
    int ticks = 0, completes = 0;
    t.addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
    t.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completes; });
    t.start();
    // One tick falls at 100 ms. Stopping keeps the count at 1, so the second start has only two
    // ticks left to reach the limit of 3; the completion event comes once, and the timer then
    // stops by itself.
    runtime.scheduler().advanceMs(150);
    t.stop();
    runtime.scheduler().advanceMs(500);
    EXPECT_EQ(ticks, 1);
    t.start();
    runtime.scheduler().advanceMs(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.running());
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
}

TEST_F(TimerTest, OneShotFiresOnceAndATimerCanDieInItsOwnListener) {
    auto t = std::make_unique<Timer>(50, 1);
    int ticks = 0;
    t->addEventListener(TimerEvent::TIMER, [&](Event&) {
        ++ticks;
        // This resets the unique_ptr, not the timer: the Timer is destroyed while it is still
        // dispatching its event. It must not touch its own members once the listener returns.
        t.reset();
    });
    t->start();
    runtime.scheduler().advanceMs(500);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, GrowingTheRepeatCountExtendsARunningTimer) {
    Timer t(100, 2);
    int ticks = 0;
    t.addEventListener(TimerEvent::TIMER, [&](Event&) {
        // Only the first tick raises the limit, from 2 to 3, so the timer still ends. It has to
        // compare its count with the current limit at each tick rather than one fixed at the
        // start, giving ticks at 100, 200 and 300 ms.
        if (++ticks == 1) t.setRepeatCount(t.repeatCount() + 1);
    });
    t.start();
    runtime.scheduler().advanceMs(1000);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace tov::test
