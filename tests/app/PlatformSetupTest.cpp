#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/PlatformSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/storage/Paths.h"

namespace tov {
namespace {

CommandLine parsed(const std::vector<std::string>& args) {
    std::string error;
    auto options = CommandLine::parse(args, error);
    EXPECT_TRUE(options) << error;
    return options.value_or(CommandLine{});
}

TEST(PlatformSetupTest, OptionsHoldForTheRunAndGoWithIt) {
    const auto defaultData = Paths::dataDir();
    {
        PlatformSetup setup(parsed({"--lang", "pt_BR.UTF-8", "--data-dir", "/tmp/tov-setup-test"}));
        EXPECT_EQ(Device::current().language(), "pt");
        EXPECT_EQ(&Device::current(), &setup.device());
        EXPECT_EQ(Paths::dataDir(), std::filesystem::path("/tmp/tov-setup-test"));
    }
    EXPECT_EQ(Paths::dataDir(), defaultData);
}

TEST(PlatformSetupTest, EachRunLogsIntoTheDataFolderKeepingTheRunBefore) {
    const auto dir = std::filesystem::temp_directory_path() / "tov-setup-log-test";
    std::filesystem::remove_all(dir);
    auto contents = [&](const char* name) {
        std::ifstream in(dir / name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const char* line : {"[Test] first run", "[Test] second run"}) {
        PlatformSetup setup(parsed({"--data-dir", dir.string()}));
        Log::write(line);
    }
    Log::write("[Test] after the runs");
    EXPECT_NE(contents("tovaleen.log").find("second run"), std::string::npos);
    EXPECT_EQ(contents("tovaleen.log").find("first run"), std::string::npos);
    EXPECT_NE(contents("tovaleen.log.1").find("first run"), std::string::npos);
    EXPECT_EQ(contents("tovaleen.log").find("after the runs"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(PlatformSetupTest, WithoutOptionsTheDesktopsOwnFactsStand) {
    PlatformSetup setup(parsed({}));
    EXPECT_EQ(Device::current().language(), Device::desktop().language());
}

TEST(PlatformSetupTest, SaveDirReceivesTheSavedBytesUnderTheProposedName) {
    const auto dir = std::filesystem::temp_directory_path() / "tov-setup-save-test";
    std::filesystem::remove_all(dir);
    Scheduler scheduler;
    Scheduler::setCurrent(&scheduler);
    std::optional<SaveDialog::Result> result;
    {
        PlatformSetup setup(parsed({"--save-dir", dir.string()}));
        SaveDialog::current().save({0xFF, 0xD8, 0xFF, 0xD9}, "Tovaleen.jpg",
                                   [&](const SaveDialog::Result& r) { result = r; });
        scheduler.advanceMs(0);
    }
    Scheduler::setCurrent(nullptr);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->path, (dir / "Tovaleen.jpg").string());
    std::ifstream in(dir / "Tovaleen.jpg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string("\xFF\xD8\xFF\xD9"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tov
