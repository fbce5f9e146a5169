#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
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
    EXPECT_EQ(trace.back(), "frame@1000000");
    scheduler.advanceMs(9000);
    EXPECT_EQ(scheduler.frameCount(), 300u);
}

TEST_F(SchedulerTest, TimeoutDueAtAFrameRunsBeforeThatFrame) {
    scheduler.setTimeout(100, [this] { trace.push_back("timeout@" + std::to_string(scheduler.nowUs())); });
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
        scheduler.post([this] { trace.push_back("posted"); });
    });
    scheduler.advanceFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"frame", "posted", "frame", "posted"}));
}

}  // namespace
}  // namespace tov
