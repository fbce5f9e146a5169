/*
 * Checks how the device description is worked out from plain inputs: language from locale
 * settings, version text from a version number, and screen size in inches from pixels and density.
 * It also checks the slot for the current device, which falls back to another device when none is
 * installed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/device/Device.h"

namespace tov {
namespace {

TEST(DeviceTest, LanguageFromLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Most locales are cut down to their lower-case language code. Chinese keeps a region because
    // the script depends on it: Hong Kong is grouped with Taiwan, and a bare "zh" counts as
    // mainland. What isn't a language code of at least two letters, such as "C", "x" or "12",
    // gives English.
    const Case cases[] = {
        {"de_DE.UTF-8", "de"},
        {"pt_BR.UTF-8", "pt"},
        {"fr", "fr"},
        {"sr_RS@latin", "sr"},
        {"zh_CN.UTF-8", "zh-CN"},
        {"zh_TW.Big5", "zh-TW"},
        {"zh_HK", "zh-TW"},
        {"zh", "zh-CN"},
        {"EN_us", "en"},
        {"fil_PH", "fil"},
        {"C", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"C.UTF-8", "en"},
        {"x", "en"},
        {"12_34", "en"},
        {"de-AT", "de"},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::languageFromLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceTest, LanguageFromEnvironmentFollowsGettextOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. LANGUAGE is a list separated by colons
    // whose first entry that isn't empty is taken, so "nl:de" gives nl and ":sv" gives sv.
    const Case cases[] = {
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ko_KR"}}, "ko"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ko_KR"}, {"LC_ALL", "it_IT"}}, "it"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "nl:de"}}, "nl"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ":sv"}}, "sv"},
        // LANGUAGE counts only under a real locale.
        {{{"LANG", "C"}, {"LANGUAGE", "nl"}}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        auto env = [&](const char* name) {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        };
        EXPECT_EQ(Device::languageFromEnvironment(env), c.language);
    }
}

TEST(DeviceTest, DesktopVersionStartsWithThePlatformCode) {
    // The result has four numbers joined by commas. Missing ones are filled with zeros, so "3"
    // becomes 3,0,0,0.
    EXPECT_EQ(Device::desktopVersion("0.1.0"), "LNX 0,1,0,0");
    EXPECT_EQ(Device::desktopVersion("2.10.3.7"), "LNX 2,10,3,7");
    EXPECT_EQ(Device::desktopVersion("3"), "LNX 3,0,0,0");
    EXPECT_EQ(Device().version().substr(0, 4), "LNX ");
}

TEST(DeviceTest, ScreenInchesAndTabletTest) {
    Device device;
    // The diagonal is sqrt(1280^2 + 800^2), about 1509 pixels, and 1509 / 213 is 7.09 inches. The
    // phone below has more pixels, about 2203 along its diagonal, but at 480 dpi that is only 4.59
    // inches, so the tablet test has to go by inches and not by pixels.
    device.setScreenSize(1280, 800);
    device.setScreenDpi(213);  // a 7-inch tablet
    EXPECT_NEAR(device.screenInches(), 7.09, 0.01);
    EXPECT_TRUE(device.isTablet());
    device.setScreenSize(1080, 1920);
    device.setScreenDpi(480);  // a 4.6-inch phone
    EXPECT_NEAR(device.screenInches(), 4.59, 0.01);
    EXPECT_FALSE(device.isTablet());
}

TEST(DeviceTest, NonsenseScreenValuesAreRefused) {
    Device device;
    // A side of zero or less is raised to 1, and a density of zero is replaced by the default,
    // which keeps the division in the inch calculation from dividing by zero.
    device.setScreenSize(0, -5);
    device.setScreenDpi(0);
    EXPECT_EQ(device.screenWidth(), 1);
    EXPECT_EQ(device.screenHeight(), 1);
    EXPECT_EQ(device.screenDpi(), Device::kDefaultDpi);
}

TEST(DeviceTest, DesktopDeviceWithoutDisplayUsesTheDefaults) {
    // The test environment runs SDL with its dummy video driver: no display.
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
    Device device = Device::desktop();
    EXPECT_EQ(device.manufacturer(), "Desktop Linux");
    EXPECT_EQ(device.screenWidth(), Device::kDefaultScreenWidth);
    EXPECT_EQ(device.screenHeight(), Device::kDefaultScreenHeight);
    EXPECT_EQ(device.version().substr(0, 4), "LNX ");
    EXPECT_FALSE(device.applicationId().empty());
    EXPECT_EQ(device.manufacturer().find("Android"), std::string::npos);
    EXPECT_EQ(device.manufacturer().find("iOS"), std::string::npos);
}

TEST(DeviceTest, InstalledDeviceIsTheCurrentOne) {
    Device device;
    device.setLanguage("da");
    Device::setCurrent(&device);
    EXPECT_EQ(&Device::current(), &device);
    EXPECT_EQ(Device::current().language(), "da");
    // The slot has to be emptied before the local device goes away. current() still returns a
    // usable reference afterwards, but to a different device.
    Device::setCurrent(nullptr);
    EXPECT_NE(&Device::current(), &device);
}

TEST(DeviceTest, ADestroyedDeviceLeavesItsSlot) {
    {
        Device gone;
        // No real locale would give this language in the test, so seeing it after the block would
        // mean the slot still points to the destroyed device.
        gone.setLanguage("zz");
        Device::setCurrent(&gone);
        ASSERT_EQ(Device::current().language(), "zz");
    }
    EXPECT_NE(Device::current().language(), "zz");
}

}  // namespace
}  // namespace tov
