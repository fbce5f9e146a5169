/*
 * Checks the device extension in its desktop and simulated forms: the identifier derived from the
 * machine id, the calls that throw, and the status events sent to listeners. Failures take two
 * routes: a call that can't be answered throws NativeCallError at once, while an unknown event
 * type is reported later as a status. The fixture's scheduler delivers the statuses and the
 * fixture collects them, so tests move the clock before they look. Machine id files are written to
 * a temporary folder and passed to the desktop form by path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/device/DesktopDeviceExtension.h"
#include "platform/device/NativeCallError.h"
#include "platform/device/SimulatedDeviceExtension.h"
#include "tests/device/TempFolder.h"
#include "tests/support/NotAFile.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

// 32 hexadecimal digits, the form of a systemd machine id. The refused samples further down break
// this form or are all zeros.
constexpr const char* kMachineId = "4c2b9e0f1d8a47b3a6e5f00112233445";

class DeviceExtensionTest : public ::testing::Test {
protected:
    Scheduler scheduler;
    test::TempFolder dir;
    std::vector<DeviceExtension::Status> received;

    void SetUp() override { Scheduler::setCurrent(&scheduler); }
    void TearDown() override { Scheduler::setCurrent(nullptr); }
    std::string writeFile(const std::string& name, const std::string& text) { return dir.write(name, text); }
    void listen(DeviceExtension& extension) {
        extension.addStatusListener([this](const DeviceExtension::Status& s) { received.push_back(s); });
    }
};

TEST_F(DeviceExtensionTest, VendorIdIsStablePerMachineAndApplicationAndHidesTheMachineId) {
    // The newline is there because such a file normally ends with one; it must not become part of
    // the id.
    std::string file = writeFile("machine-id", std::string(kMachineId) + "\n");
    DesktopDeviceExtension a("air.com.tovaleen.game", {file});
    DesktopDeviceExtension again("air.com.tovaleen.game", {file});
    DesktopDeviceExtension other("air.com.tovaleen.other", {file});

    std::string id = a.deviceUniqueId("vendor");
    // The pattern is that of a UUID: the 8 that opens the third group is the version, and the 8,
    // 9, a or b that opens the fourth marks the variant.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-8[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(again.deviceUniqueId("vendor"), id);
    EXPECT_NE(other.deviceUniqueId("vendor"), id);
    // This machine id differs from the other only in its last digit, 6 instead of 5, and must
    // still give another result.
    EXPECT_NE(DesktopDeviceExtension::vendorId("4c2b9e0f1d8a47b3a6e5f00112233446", "air.com.tovaleen.game"),
              id);
    // The dashes are removed first, so that a piece of the machine id split across two groups
    // would be found as well.
    std::string bare = id;
    bare.erase(std::remove(bare.begin(), bare.end(), '-'), bare.end());
    EXPECT_EQ(bare.find(std::string(kMachineId).substr(0, 8)), std::string::npos);
}

TEST_F(DeviceExtensionTest, MachineIdFilesAreTriedInTurnAndBadOnesRefused) {
    struct Case {
        // The words "fifo" and "folder" aren't contents either: they ask for that kind of object
        // to be put at the path.
        std::vector<std::string> contents;  // "" = file missing
        bool succeeds;
    };
    // Where a row succeeds, the first entry is unusable and the valid id comes second, so the
    // search has to go on after a bad file. The refused ids are a placeholder word, 32 zeros and
    // one of only 8 digits. When no entry is usable, the call throws.
    const Case cases[] = {
        {{"", kMachineId}, true},
        {{"uninitialized\n", kMachineId}, true},
        {{std::string(32, '0'), ""}, false},
        {{"", ""}, false},
        {{"4c2b9e0f", ""}, false},
        {{"fifo", kMachineId}, true},
        {{"folder", kMachineId}, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> files;
        for (std::size_t i = 0; i < c.contents.size(); ++i) {
            std::string name = "id" + std::to_string(i);
            if (c.contents[i] == "fifo" || c.contents[i] == "folder") {
                const auto kind = c.contents[i] == "fifo" ? test::NotAFile::Fifo : test::NotAFile::Folder;
                test::putInPlace(kind, dir / name, 0);
                files.push_back(dir / name);
            } else {
                // For a missing file the path is still passed on, so the extension meets a name
                // that doesn't exist rather than a shorter list.
                files.push_back(c.contents[i].empty() ? dir / name : writeFile(name, c.contents[i]));
            }
        }
        DesktopDeviceExtension extension("app", files);
        std::string id;
        bool thrown = false;
        // Opening a named pipe that has no writer blocks a plain read, so the call runs under a
        // time limit. Without it a mistake here would hang the whole test run instead of failing
        // one row.
        ASSERT_TRUE(test::returnsWithinCap(files[0], [&] {
            try {
                id = extension.deviceUniqueId("vendor");
            } catch (const NativeCallError&) {
                thrown = true;
            }
        }));
        if (c.succeeds) {
            EXPECT_EQ(id, DesktopDeviceExtension::vendorId(kMachineId, "app"));
        } else {
            EXPECT_TRUE(thrown);
        }
        // The next row uses the names id0 and id1 again, and a file left over would turn its
        // "missing" entry into a valid one. remove_all also deals with folders and paths that were
        // never created.
        for (const auto& f : files) fs::remove_all(f);
    }
}

TEST_F(DeviceExtensionTest, DesktopAnswersCallsAndReportsUnknownEventTypesAsStatus) {
    DesktopDeviceExtension extension("app", {writeFile("machine-id", kMachineId)});
    listen(extension);
    EXPECT_TRUE(extension.isSupported());
    EXPECT_FALSE(extension.version().empty());
    EXPECT_EQ(extension.implementation(), "desktop");
    // Only the vendor kind of identifier is answered; another kind throws instead of returning an
    // empty string.
    EXPECT_THROW(extension.deviceUniqueId("advertising"), NativeCallError);

    // Two event types are asked for but one status is expected, so the known type has to be
    // accepted without a word and only the unknown one reported, with its name in the level text.
    extension.addEventListener(DeviceExtension::kPackageRemovedCode);
    extension.addEventListener("battery:low");
    EXPECT_TRUE(received.empty());  // never inside the call
    scheduler.advanceMs(0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, "extension:error");
    EXPECT_NE(received[0].level.find("battery:low"), std::string::npos);
}

TEST_F(DeviceExtensionTest, DisposedContextsFailAndStaySilent) {
    DesktopDeviceExtension desktop("app", {writeFile("machine-id", kMachineId)});
    SimulatedDeviceExtension simulated;
    // Each form gets a status queued before it is disposed of. In the second round raiseStatus
    // queues one on the simulator, which by then has the fixture as its listener.
    for (DeviceExtension* extension : std::vector<DeviceExtension*>{&desktop, &simulated}) {
        received.clear();
        listen(*extension);
        extension->addEventListener("battery:low");  // the desktop answers with an error status
        simulated.raiseStatus("extension:error", "late");
        // Disposal comes before the clock moves, so the queued status has to be dropped at
        // delivery time or taken back from the queue. Calls made afterwards throw, even the plain
        // question whether the extension is supported.
        extension->dispose();
        scheduler.advanceMs(10);
        EXPECT_TRUE(received.empty());
        EXPECT_THROW(extension->isSupported(), NativeCallError);
        EXPECT_THROW(extension->deviceUniqueId("vendor"), NativeCallError);
    }
}

TEST_F(DeviceExtensionTest, SimulatorScriptsFailuresAndRecordsCalls) {
    SimulatedDeviceExtension extension;
    extension.setVersion("2.3.4");
    // The failure is tied to the name of the call and lasts until clearFailures, so version() just
    // above it is unaffected.
    extension.failCall("implementation", "no implementation");
    EXPECT_EQ(extension.version(), "2.3.4");
    EXPECT_THROW(extension.implementation(), NativeCallError);
    EXPECT_FALSE(extension.deviceUniqueId("vendor").empty());
    EXPECT_THROW(extension.deviceUniqueId("other"), NativeCallError);
    extension.clearFailures();
    EXPECT_EQ(extension.implementation(), "simulated");
    // Calls are recorded before their outcome is known: both that threw are in the list. An
    // argument follows the name after a colon, and the order is that of the calls.
    EXPECT_EQ(extension.calls(),
              (std::vector<std::string>{"version", "implementation", "deviceUniqueId:vendor",
                                        "deviceUniqueId:other", "implementation"}));
}

TEST_F(DeviceExtensionTest, SimulatorReportsPackageRemovalsOnlyOnceAskedFor) {
    SimulatedDeviceExtension extension;
    listen(extension);
    // Nobody has asked for removals yet, so this one is lost for good. It isn't kept for a later
    // request, which is why exactly one status is expected at the end.
    extension.removePackage("air.com.example.one");
    scheduler.advanceMs(0);
    EXPECT_TRUE(received.empty());

    extension.addEventListener(DeviceExtension::kPackageRemovedCode);
    // The quotes in the package name test the escaping: the level text is JSON, and an unescaped
    // quote would end the string early. The delay of 500 ms is checked from both sides, at 499 and
    // at 500.
    extension.removePackage("air.com.example.\"two\"", 500);
    scheduler.advanceMs(499);
    EXPECT_TRUE(received.empty());
    scheduler.advanceMs(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, "packagemanager:packageremoved");
    EXPECT_EQ(received[0].level, R"({"packageName":"air.com.example.\"two\""})");
}

}  // namespace
}  // namespace tov
