/*
 * Checks when a store link reaches the launcher: at once for an ordinary store, and only after a
 * passed gate when the child-safe option is on. The launcher is replaced by one that records
 * addresses, and the gate by one that holds its answer back, so a test can look at the state
 * between question and answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/KidsStore.h"
#include "platform/device/StoreLink.h"
#include "platform/net/UrlOpener.h"

namespace tov::testing {

// Store links with the launcher replaced, so that what would be opened is seen instead.
class StoreLinkTest : public ::testing::Test {
protected:
    static constexpr const char* kUrl = "https://store.example.invalid/apps/game-7";

    void SetUp() override {
        Log::setEchoToStderr(false);
        // The address is taken from the end of the command line, and returning true stands for a
        // launch that worked.
        UrlOpener::setLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    // Launcher, gate and option are static and outlive the fixture. The first two capture this
    // fixture, so they must be withdrawn before it is destroyed.
    void TearDown() override {
        UrlOpener::setLauncher(nullptr);
        StoreLink::setGate(nullptr);
        KidsStore::reset();
    }

    // A gate that keeps its answer until the test gives it.
    void installGate() {
        StoreLink::setGate([this](std::function<void(bool)> answered) {
            ++gates;
            pending = std::move(answered);
        });
    }

    std::vector<std::string> opened;
    int gates = 0;
    std::function<void(bool)> pending;
};

TEST_F(StoreLinkTest, WithoutTheChildSafeOptionTheAddressOpensAtOnce) {
    KidsStore::set(false);
    installGate();
    EXPECT_TRUE(StoreLink::open(kUrl));
    EXPECT_EQ(opened, std::vector<std::string>{kUrl});
    EXPECT_EQ(gates, 0) << "no gate in front of an ordinary store";
}

struct GateCase {
    const char* name;
    bool passed;
};

class StoreLinkGateTest : public StoreLinkTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StoreLinkGateTest, ForStoresForChildrenTheAddressWaitsForAPassedGate) {
    KidsStore::set(true);
    installGate();
    EXPECT_FALSE(StoreLink::open(kUrl)) << "nothing opens at once";
    EXPECT_EQ(gates, 1);
    EXPECT_TRUE(opened.empty());
    // Calling an empty std::function would throw, so the test stops here if the gate was never
    // asked.
    ASSERT_TRUE(pending);
    pending(GetParam().passed);
    EXPECT_EQ(opened, GetParam().passed ? std::vector<std::string>{kUrl} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Answers, StoreLinkGateTest,
                         ::testing::Values(GateCase{"Passed", true}, GateCase{"Failed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreLinkTest, ForStoresForChildrenNothingOpensWithoutAGate) {
    KidsStore::set(true);
    // No gate is installed here, and a missing gate counts as not passed.
    EXPECT_FALSE(StoreLink::open(kUrl));
    EXPECT_TRUE(opened.empty());
}

TEST_F(StoreLinkTest, AnUnsafeAddressIsRefusedAfterThePassedGateToo) {
    KidsStore::set(true);
    installGate();
    StoreLink::open("file:///etc/passwd");
    // The gate is asked for this address too, so the refusal has to hold at the moment the answer
    // arrives.
    ASSERT_TRUE(pending);
    pending(true);
    EXPECT_TRUE(opened.empty());
}

}  // namespace tov::testing
