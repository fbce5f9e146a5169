/*
 * Drives the extension service against a simulated native side. The fixture installs a factory,
 * the service calls it when its instance is made, and the raw pointer kept from that call lets a
 * test raise statuses or make native calls fail. The tests advance one frame after raising a
 * status, since listeners hear it at the next step. The instance is shared by the process, so it
 * is disposed after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/SimulatedDeviceExtension.h"
#include "platform/host/Harness.h"
#include "platform/render/TextEvent.h"
#include "promo/KelvaroExtension.h"
#include "promo/PackageManagerEvent.h"

namespace tov::testing {

// The extension over the simulated native side, whose notifications arrive at the next step.
class KelvaroExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory runs when the service makes its instance, so native stays null and contexts
        // stays 0 until a test first reaches service().
        KelvaroExtension::setNative([this] {
            auto made = std::make_unique<SimulatedDeviceExtension>();
            native = made.get();
            ++contexts;
            return made;
        });
    }
    void TearDown() override {
        // service() would make an instance if there were none, so exists() is asked first. The
        // dispose comes before the factory, which captures this fixture, is removed.
        if (KelvaroExtension::exists()) KelvaroExtension::service().dispose();
        KelvaroExtension::setNative(nullptr);
    }

    bool asked(const std::string& call) const {
        return std::find(native->calls().begin(), native->calls().end(), call) != native->calls().end();
    }

    Harness h;
    // Not owned: the unique_ptr goes to the extension, so this is not to be used after dispose().
    SimulatedDeviceExtension* native = nullptr;
    int contexts = 0;
};

struct NoticeCase {
    const char* name;
    std::string text;
    std::optional<std::string> removed;  // the package an event names; none for no event
};

class PackageNoticeTest : public KelvaroExtensionTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(PackageNoticeTest, ARemovalNoticeBecomesAnEventOnlyWithAPackageName) {
    auto& extension = KelvaroExtension::service();
    std::vector<std::optional<std::string>> seen;
    extension.addEventListener(PackageManagerEvent::PACKAGE_REMOVED,
                               [&](Event& e) { seen.push_back(e.as<PackageManagerEvent>()->packageName()); });
    EXPECT_TRUE(asked(std::string("addEventListener:") + PackageManagerEvent::PACKAGE_REMOVED))
        << "the native side is asked to report removals";
    native->raiseStatus(PackageManagerEvent::PACKAGE_REMOVED, GetParam().text);
    h.advanceFrames(1);
    if (GetParam().removed) {
        EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{GetParam().removed}));
    } else {
        EXPECT_TRUE(seen.empty());
    }
}

// The text has to be a JSON object whose packageName is a string. A bare package name is not JSON,
// and {"packageName":7} has the right key with a number, so neither gives an event.
INSTANTIATE_TEST_SUITE_P(
    Notices, PackageNoticeTest,
    ::testing::Values(NoticeCase{"Named", R"({"packageName":"air.com.studio.cloudknitters"})",
                                 "air.com.studio.cloudknitters"},
                      NoticeCase{"NotJson", "air.com.studio.cloudknitters", std::nullopt},
                      NoticeCase{"NoName", R"({"package":"x"})", std::nullopt},
                      NoticeCase{"NameNotText", R"({"packageName":7})", std::nullopt},
                      NoticeCase{"Array", R"(["x"])", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KelvaroExtensionTest, ANativeErrorBecomesAnErrorEventWithItsText) {
    auto& extension = KelvaroExtension::service();
    std::string said;
    extension.addEventListener(KelvaroExtension::ERROR, [&](Event& e) { said = e.as<TextEvent>()->text(); });
    native->raiseStatus(DeviceExtension::kErrorCode, "the store service went away");
    h.advanceFrames(1);
    EXPECT_EQ(said, "the store service went away");
}

TEST_F(KelvaroExtensionTest, FailedNativeCallsGiveTheDefaultsOrReachTheCaller) {
    auto& extension = KelvaroExtension::service();
    native->setVersion("4.2");
    EXPECT_EQ(extension.nativeVersion(), "4.2");
    EXPECT_EQ(extension.version(), "1.0.119");
    // The version and implementation readers turn a failed call into their default constants,
    // while uniqueId() lets the failure out to its caller.
    for (const char* call : {"version", "implementation", "deviceUniqueId", "addEventListener"})
        native->failCall(call, "no native side");
    EXPECT_EQ(extension.nativeVersion(), KelvaroExtension::VERSION_DEFAULT);
    EXPECT_EQ(extension.implementation(), KelvaroExtension::IMPLEMENTATION_DEFAULT);
    EXPECT_ANY_THROW(extension.uniqueId());

    int heard = 0;
    extension.addEventListener(PackageManagerEvent::PACKAGE_REMOVED, [&](Event&) { ++heard; });
    // The native call failed while the listener was being added; with the failures cleared the
    // notice can arrive and shows that the listener was kept.
    native->clearFailures();
    native->raiseStatus(PackageManagerEvent::PACKAGE_REMOVED, R"({"packageName":"a.b.c"})");
    h.advanceFrames(1);
    EXPECT_EQ(heard, 1) << "the game-side listener stays when the native call fails";
}

TEST_F(KelvaroExtensionTest, OneInstanceUntilDisposedThenAFreshOne) {
    auto* first = &KelvaroExtension::service();
    EXPECT_EQ(&KelvaroExtension::service(), first);
    EXPECT_EQ(contexts, 1);
    // Two service() calls left contexts at 1; init() after this dispose brings it to 2. The
    // pointer first is not to be followed from here on.
    first->dispose();
    EXPECT_FALSE(KelvaroExtension::exists());
    KelvaroExtension::init();
    EXPECT_TRUE(KelvaroExtension::exists());
    EXPECT_EQ(contexts, 2) << "a new native context";
}

TEST_F(KelvaroExtensionTest, WithoutANativeSideTheInstanceCannotBeMade) {
    // Replaces the fixture's factory before an instance exists, so the first service() call gets
    // an empty pointer.
    KelvaroExtension::setNative([] { return std::unique_ptr<DeviceExtension>(); });
    try {
        KelvaroExtension::service();
        FAIL() << "made without a native side";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), KelvaroExtension::kCreationError);
    }
    // No instance stays behind after the throw, so TearDown has nothing to dispose.
    EXPECT_FALSE(KelvaroExtension::exists());
}

TEST(PackageManagerEventTest, ACopyKeepsTypeNameAndFlags) {
    PackageManagerEvent event(PackageManagerEvent::PACKAGE_REMOVED, "a.b.c", true, true);
    auto copy = event.clone();
    EXPECT_EQ(copy->type(), PackageManagerEvent::PACKAGE_REMOVED);
    EXPECT_EQ(copy->packageName(), "a.b.c");
    EXPECT_TRUE(copy->bubbles());
    EXPECT_TRUE(copy->cancelable());
    EXPECT_FALSE(PackageManagerEvent("x").packageName());
}

}  // namespace tov::testing
