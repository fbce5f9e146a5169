/*
 * Checks that a request for the advertising identifier is answered through a callback once the
 * scheduler runs, on the desktop and in the simulator. The fixture installs its own scheduler as
 * the current one and gathers the answers in a list, so a test can see both that nothing arrived
 * early and what arrived in the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/device/DesktopAdvertisingIdService.h"
#include "platform/device/SimulatedAdvertisingIdService.h"

namespace tov {
namespace {

class AdvertisingIdServiceTest : public ::testing::Test {
protected:
    Scheduler scheduler;
    std::vector<AdvertisingIdService::Answer> answers;

    void SetUp() override { Scheduler::setCurrent(&scheduler); }
    // The slot is cleared while the scheduler still exists; the fixture's members are destroyed
    // only after TearDown.
    void TearDown() override { Scheduler::setCurrent(nullptr); }
    void request(AdvertisingIdService& service) {
        service.requestId([this](const AdvertisingIdService::Answer& a) { answers.push_back(a); });
    }
};

TEST_F(AdvertisingIdServiceTest, DesktopHasNoIdentifierButStillAnswersLater) {
    DesktopAdvertisingIdService service;
    service.init();
    EXPECT_FALSE(service.isSupported());
    request(service);
    EXPECT_TRUE(answers.empty());
    // Moving the clock by zero runs what is already due, which is enough for an answer that was
    // put off but given no delay.
    scheduler.advanceMs(0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, std::nullopt);
    EXPECT_FALSE(answers[0].limitAdTracking);
}

TEST_F(AdvertisingIdServiceTest, SimulatorAnswersAsScripted) {
    SimulatedAdvertisingIdService service;
    service.setAnswer("5a1e0000-0000-4000-8000-00000000beef", true);
    service.setDelayMs(400);
    request(service);
    // Stopping 1 ms short of the 400 ms delay and then adding that last millisecond pins the
    // answer to the exact time.
    scheduler.advanceMs(399);
    EXPECT_TRUE(answers.empty());
    scheduler.advanceMs(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, "5a1e0000-0000-4000-8000-00000000beef");
    EXPECT_TRUE(answers[0].limitAdTracking);
}

TEST_F(AdvertisingIdServiceTest, SimulatorCanLeaveTheRequestUnanswered) {
    SimulatedAdvertisingIdService service;
    // A negative delay means the answer never comes. The request is still counted, so a caller's
    // handling of silence can be tested.
    service.setDelayMs(-1);
    request(service);
    scheduler.advanceMs(60000);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(service.requestCount(), 1);
}

}  // namespace
}  // namespace tov
