#include <gtest/gtest.h>

#include "app/PlatformSetup.h"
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

TEST(PlatformSetupTest, WithoutOptionsTheDesktopsOwnFactsStand) {
    PlatformSetup setup(parsed({}));
    EXPECT_EQ(Device::current().language(), Device::desktop().language());
}

}  // namespace
}  // namespace tov
