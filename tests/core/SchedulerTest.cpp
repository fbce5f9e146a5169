/*
 * Checks the scheduler on a clock that moves only when a test advances or skips it, so no test
 * waits for real time. Timeouts, intervals, posted work and frames share that clock, and the trace
 * shows their order, with the time in microseconds. The frame handler set in SetUp records each
 * frame; a test that needs other work in a frame replaces it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace tov {
namespace {

class SchedulerTest : public ::testing::Test {
protected:
    Scheduler scheduler;
    std::vector<std::string> trace;

    void SetUp() override {
        scheduler.setFrameHandler([this] { trace.push_back("frame@" + std::to_string(scheduler.nowUs())); });
    }
};

TEST_F(SchedulerTest, FramesTickThirtyTimesASecondWithoutDrift) {
    scheduler.advanceMs(1000);
    EXPECT_EQ(scheduler.frameCount(), 30u);
    // A frame lasts 33333.33 microseconds. Adding a rounded 33333 thirty times would end at
    // 999990, so the exact 1000000 shows that the fraction is kept.
    EXPECT_EQ(trace.back(), "frame@1000000");
    scheduler.advanceMs(9000);
    EXPECT_EQ(scheduler.frameCount(), 300u);
}

TEST_F(SchedulerTest, TimeoutDueAtAFrameRunsBeforeThatFrame) {
    scheduler.setTimeout(100, [this] { trace.push_back("timeout@" + std::to_string(scheduler.nowUs())); });
    // The third frame falls at 100 ms, the same instant as the timeout, which makes the trace two
    // frames, the timeout and then the third frame.
    scheduler.advanceFrames(3);
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[2], "timeout@100000");
    EXPECT_EQ(trace[3], "frame@100000");
}

TEST_F(SchedulerTest, SameInstantRunsInSchedulingOrder) {
    for (int i = 0; i < 5; ++i) scheduler.setTimeout(10, [this, i] { trace.push_back(std::to_string(i)); });
    scheduler.advanceMs(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST_F(SchedulerTest, IntervalRepeatsUntilCancelled) {
    int count = 0;
    // Captured by reference and filled in after setInterval returns, so the callback can cancel
    // its own task. It fires at 250, 500 and 750 ms; without the cancel, 2000 ms would hold eight
    // calls.
    Scheduler::TaskId id = 0;
    id = scheduler.setInterval(250, [&] {
        if (++count == 3) scheduler.cancel(id);
    });
    scheduler.advanceMs(2000);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(scheduler.isPending(id));
}

TEST_F(SchedulerTest, CancelledTimeoutNeverRuns) {
    bool ran = false;
    auto id = scheduler.setTimeout(50, [&] { ran = true; });
    scheduler.cancel(id);
    scheduler.advanceMs(100);
    EXPECT_FALSE(ran);
}

TEST_F(SchedulerTest, ThrowingCallbackIsLoggedAndTheNextOneRuns) {
    Log::setEchoToStderr(false);
    LogCapture log;
    bool second = false;
    scheduler.setTimeout(10, [] { throw std::runtime_error("boom"); });
    scheduler.setTimeout(10, [&] { second = true; });
    scheduler.advanceMs(10);
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(SchedulerTest, PostedWorkRunsBetweenStepsNotInsideAFrame) {
    scheduler.setFrameHandler([this] {
        trace.push_back("frame");
        // Posting from inside the handler only queues the work. It runs once the handler has
        // returned and before the next frame.
        scheduler.post([this] { trace.push_back("posted"); });
    });
    scheduler.advanceFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"frame", "posted", "frame", "posted"}));
}

TEST_F(SchedulerTest, IdleFramesAreCountedWithoutTickingUpToTheNextTimeout) {
    scheduler.skipIdleFramesTo(1000000);
    EXPECT_EQ(scheduler.frameCount(), 30u);
    EXPECT_EQ(scheduler.nowUs(), 1000000);
    EXPECT_TRUE(trace.empty());

    // The skip stops short of a timeout; the timeout, then the frame at its instant, still run.
    scheduler.setTimeout(100, [this] { trace.push_back("timeout@" + std::to_string(scheduler.nowUs())); });
    EXPECT_EQ(scheduler.nextTimeoutUs(), 1100000);
    // The skip asks for 2000000 but halts at the timeout. The frame at 1100000 would be number 33,
    // so the count stays at 32 until advanceTo runs what is due at that instant.
    scheduler.skipIdleFramesTo(2000000);
    EXPECT_EQ(scheduler.frameCount(), 32u);
    EXPECT_EQ(scheduler.nowUs(), 1100000);
    scheduler.advanceTo(1100000);
    EXPECT_EQ(trace, (std::vector<std::string>{"timeout@1100000", "frame@1100000"}));
    // With no timeout pending, the largest value stands for "none".
    EXPECT_EQ(scheduler.nextTimeoutUs(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(SchedulerTest, PostedWorkAndBusyPollersMakeItBusyAndAPostWakesTheHost) {
    int wakeUps = 0;
    scheduler.setWakeUp([&] { ++wakeUps; });
    EXPECT_FALSE(scheduler.busy());
    // Joining at once makes sure the post from the other thread is complete before the counter is
    // read.
    std::thread([this] { scheduler.post([] {}); }).join();
    EXPECT_EQ(wakeUps, 1);
    EXPECT_TRUE(scheduler.busy());
    scheduler.advanceMs(1);
    EXPECT_FALSE(scheduler.busy());

    bool onItsWay = true;
    int polls = 0;
    // The second function tells whether the poller expects something; busy() asks it anew, so
    // changing the flag is enough.
    const int poller = scheduler.addPoller([&] { ++polls; }, [&] { return onItsWay; });
    EXPECT_TRUE(scheduler.busy());
    onItsWay = false;
    EXPECT_FALSE(scheduler.busy());
    scheduler.advanceMs(1);
    EXPECT_GT(polls, 0);
    // The poller and the wake-up refer to locals of this test, while the scheduler outlives them,
    // so both are taken off before the test ends.
    scheduler.removePoller(poller);
    scheduler.setWakeUp({});
    scheduler.post([] {});
    EXPECT_EQ(wakeUps, 1);
}

}  // namespace
}  // namespace tov
