/*
 * Checks which service a slot hands out: the installed one first, then a default made on first
 * use, and otherwise an exception. The slot works with plain pointers to installed services, so
 * the tests compare addresses to see which one came back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ServiceSlot.h"

namespace tov {
namespace {

struct Widget {
    int id = 0;
};

// Counts calls of the maker below. It is reset before each test because it outlives the fixture.
int g_made = 0;

std::unique_ptr<Widget> makeDefaultWidget() {
    ++g_made;
    return std::make_unique<Widget>(Widget{99});
}

class ServiceSlotTest : public ::testing::Test {
protected:
    void SetUp() override { g_made = 0; }
    LogCapture log;
};

TEST_F(ServiceSlotTest, AnEmptySlotWithoutADefaultThrowsNamingTheService) {
    ServiceSlot<Widget> slot("widget");
    EXPECT_FALSE(slot.installed());
    try {
        slot.current();
        FAIL() << "an empty slot gave a service";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "no widget installed");
    }
}

TEST_F(ServiceSlotTest, OnlyTheInstalledServiceLeavesTheSlot) {
    ServiceSlot<Widget> slot("widget");
    Widget mine{1};
    Widget other{2};
    slot.install(&mine);
    // Leaving with a pointer that is not the installed one changes nothing, so a service that was
    // already replaced cannot empty the slot for its successor.
    slot.leave(&other);
    ASSERT_TRUE(slot.installed());
    EXPECT_EQ(&slot.current(), &mine);
    slot.leave(&mine);
    EXPECT_FALSE(slot.installed());
    EXPECT_THROW(slot.current(), std::logic_error);
}

TEST_F(ServiceSlotTest, TheDefaultIsMadeOnceLoggedOnceAndGivesWayToAnInstalledService) {
    ServiceSlot<Widget> slot("widget", makeDefaultWidget);
    Widget* fallback = &slot.current();
    EXPECT_EQ(fallback->id, 99);
    EXPECT_EQ(&slot.current(), fallback);
    EXPECT_FALSE(slot.installed()) << "a default in use is not an installed service";

    Widget mine{1};
    slot.install(&mine);
    EXPECT_EQ(&slot.current(), &mine);
    // Installing null empties the slot, and the default made earlier comes back at the same
    // address instead of being made again.
    slot.install(nullptr);
    EXPECT_EQ(&slot.current(), fallback);

    EXPECT_EQ(g_made, 1);
    int logged = 0;
    // Each comparison adds 0 or 1, so the sum is the number of exact matches.
    for (const auto& line : log.lines())
        logged += line == "[Platform] no widget installed; using this desktop's own";
    EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace tov
