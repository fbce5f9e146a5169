/*
 * Checks how CommandLine::parse turns a list of arguments into options or an error text. The
 * refusals are a table: a BadCase pairs arguments with the error they must give, and one
 * parameterised body runs the whole table. The plain tests read the fields of an accepted result,
 * covering values at the edges of their ranges, defaults, repeated options and values that begin
 * with a dash. No game is started, and each test passes in its own error string.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/CommandLine.h"

namespace tov {
namespace {

// The quotes keep an empty or space-led argument visible in a failure message: {"--scene", ""}
// becomes '--scene' ''. They also make the text non-empty after the first argument, which is what
// the separator test relies on.
std::string joined(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) text += (text.empty() ? "" : " ") + ("'" + a + "'");
    return text;
}

struct BadCase {
    std::vector<std::string> args;
    std::string error;  // what the error text says
};
// GoogleTest finds this function through the namespace of BadCase, so the two must stay in the
// same one. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << joined(c.args);
}

class CommandLineRefusesTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineRefusesTest, WithAnErrorNamingTheOption) {
    std::string error;
    auto options = CommandLine::parse(GetParam().args, error);
    EXPECT_FALSE(options) << joined(GetParam().args);
    // The text is compared whole, so a changed limit or wording in the parser must be repeated in
    // the table or in the constants below.
    EXPECT_EQ(error, GetParam().error) << joined(GetParam().args);
}

const std::string kFrames = "--frames needs a whole number from 0 to 100000000";
const std::string kPlays = "--plays needs a whole number from 1 to 1000";
const std::string kSeed = "--seed needs a whole number from 0 to 2147483647";
// Two limits hold together. 7680x7680 keeps each side in range but has 58982400 pixels, over the
// 33177600 of 7680x4320; 7681x64 has only 491584 pixels but one side too long. Both get this same
// text.
const std::string kWindow =
    "--window needs WIDTHxHEIGHT, each from 64 to 7680 and at most 7680x4320 pixels in all";

// Cases are named by index because the arguments hold characters that a test name may not, so a
// case inserted in the middle renumbers those after it. The first group shows that an option is
// matched whole and by letter case: --frames=30 is not split at the equals sign.
INSTANTIATE_TEST_SUITE_P(
    BadOptions, CommandLineRefusesTest,
    ::testing::Values(
        BadCase{{"--nope"}, "unknown option --nope"}, BadCase{{"hairsalon"}, "unknown option hairsalon"},
        BadCase{{"--frames=30"}, "unknown option --frames=30"}, BadCase{{"-x"}, "unknown option -x"},
        BadCase{{"--headless", "--HELP"}, "unknown option --HELP"},
        // Missing values: at the end, empty, or another option in their place.
        BadCase{{"--frames"}, "--frames needs a value"}, BadCase{{"--window"}, "--window needs a value"},
        BadCase{{"--seed"}, "--seed needs a value"},
        BadCase{{"--headless", "--lang"}, "--lang needs a value"},
        BadCase{{"--scene", ""}, "--scene needs a value"},
        BadCase{{"--data-dir", ""}, "--data-dir needs a value"},
        BadCase{{"--screenshot", "--headless"}, "--screenshot needs a value"},
        BadCase{{"--frames", "--headless"}, "--frames needs a value"},
        // Numbers that are not, or are out of range.
        BadCase{{"--frames", "abc"}, kFrames}, BadCase{{"--frames", "12abc"}, kFrames},
        BadCase{{"--frames", "-1"}, kFrames}, BadCase{{"--frames", "1.5"}, kFrames},
        BadCase{{"--frames", " 30"}, kFrames}, BadCase{{"--frames", "+30"}, kFrames},
        BadCase{{"--frames", "0x1e"}, kFrames}, BadCase{{"--frames", "100000001"}, kFrames},
        BadCase{{"--frames", "99999999999999999999"}, kFrames}, BadCase{{"--seed", "-7"}, kSeed},
        BadCase{{"--seed", "2147483648"}, kSeed}, BadCase{{"--seed", "7seven"}, kSeed},
        BadCase{{"--plays"}, "--plays needs a value"}, BadCase{{"--plays", "0"}, kPlays},
        BadCase{{"--plays", "1001"}, kPlays}, BadCase{{"--plays", "-2"}, kPlays},
        BadCase{{"--plays", "2.5"}, kPlays}, BadCase{{"--plays", "10x"}, kPlays},
        BadCase{{"--plays", "99999999999"}, kPlays},
        // Window sizes.
        BadCase{{"--window", "1280"}, kWindow}, BadCase{{"--window", "1280x"}, kWindow},
        BadCase{{"--window", "x768"}, kWindow}, BadCase{{"--window", "1280X768"}, kWindow},
        BadCase{{"--window", "0x0"}, kWindow}, BadCase{{"--window", "1280x0"}, kWindow},
        BadCase{{"--window", "-1280x768"}, kWindow}, BadCase{{"--window", "63x768"}, kWindow},
        BadCase{{"--window", "1280x16385"}, kWindow}, BadCase{{"--window", "1280x768x2"}, kWindow},
        BadCase{{"--window", "12abcx768"}, kWindow}, BadCase{{"--window", "99999999999x768"}, kWindow},
        // Too large to draw: a side over 7680, or more pixels than 7680x4320.
        BadCase{{"--window", "16384x16384"}, kWindow}, BadCase{{"--window", "7681x64"}, kWindow},
        BadCase{{"--window", "64x7681"}, kWindow}, BadCase{{"--window", "7680x4321"}, kWindow},
        BadCase{{"--window", "4321x7680"}, kWindow}, BadCase{{"--window", "7680x7680"}, kWindow}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The numbers sit on the edges of their ranges (frames 0, window 64x7680, seed 2147483647, plays
// 1000), so this also shows that those limits are inclusive.
TEST(CommandLineTest, EveryOptionLandsInItsField) {
    std::string error;
    auto c = CommandLine::parse({"--headless",
                                 "--demo",
                                 "--autoplay",
                                 "--fullscreen",
                                 "--check-assets",
                                 "--frames",
                                 "0",
                                 "--window",
                                 "64x7680",
                                 "--lang",
                                 "ar",
                                 "--data-dir",
                                 "/d",
                                 "--save-dir",
                                 "/s",
                                 "--service-url",
                                 "http://127.0.0.1:8080/",
                                 "--screenshot",
                                 "a.png",
                                 "--screenshots",
                                 "shots",
                                 "--scene",
                                 "hairsalon",
                                 "--contact-sheet",
                                 "sheet.png",
                                 "--seed",
                                 "2147483647",
                                 "--frame-stats",
                                 "frames.json",
                                 "--plays",
                                 "1000"},
                                error);
    // Stops the test here on a refusal, because the lines below dereference the result.
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->headless && c->demo && c->autoplay && c->fullScreen && c->checkAssets);
    EXPECT_FALSE(c->help || c->version);
    EXPECT_EQ(c->frames, 0);
    EXPECT_EQ(c->width, 64);
    EXPECT_EQ(c->height, 7680);
    // Tells a size that was asked for from the default one; with no --window the size is 1280x768
    // and this flag stays false.
    EXPECT_TRUE(c->windowSized);
    EXPECT_EQ(c->lang, "ar");
    EXPECT_EQ(c->dataDir, "/d");
    EXPECT_EQ(c->saveDir, "/s");
    EXPECT_EQ(c->serviceUrl, "http://127.0.0.1:8080/");
    EXPECT_EQ(c->screenshot, "a.png");
    EXPECT_EQ(c->screenshotsDir, "shots");
    EXPECT_EQ(c->scene, "hairsalon");
    EXPECT_EQ(c->contactSheet, "sheet.png");
    EXPECT_EQ(c->seed, 2147483647u);
    EXPECT_EQ(c->frameStats, "frames.json");
    EXPECT_EQ(c->plays, 1000);
}

TEST(CommandLineTest, NothingGivenMeansTheDefaultsAndTheLastOfARepeatWins) {
    std::string error;
    auto none = CommandLine::parse({}, error);
    ASSERT_TRUE(none) << error;
    EXPECT_FALSE(none->frames);
    EXPECT_FALSE(none->seed);
    EXPECT_FALSE(none->plays);
    EXPECT_EQ(none->width, 1280);
    EXPECT_EQ(none->height, 768);
    EXPECT_FALSE(none->windowSized);
    EXPECT_FALSE(none->headless);
    EXPECT_FALSE(none->kidsStore);

    // The help and version flags come first, yet the options after them are still read. A repeated
    // --window replaces both sides together: 800x600 followed by 1920x1080 leaves nothing of the
    // first.
    auto repeated = CommandLine::parse(
        {"-h", "--version", "--kids-store", "--frames", "5", "--frames", "9", "--plays", "1", "--window",
         "800x600", "--window", "1920x1080", "--lang", "fr", "--lang", "de"},
        error);
    ASSERT_TRUE(repeated) << error;
    EXPECT_TRUE(repeated->help && repeated->version && repeated->kidsStore);
    EXPECT_EQ(repeated->frames, 9);
    EXPECT_EQ(repeated->plays, 1);
    EXPECT_EQ(repeated->width, 1920);
    EXPECT_EQ(repeated->height, 1080);
    EXPECT_EQ(repeated->lang, "de");
}

// Both shapes have exactly 33177600 pixels, the most that is accepted; one more row, 7680x4321, is
// refused in the table above.
TEST(CommandLineTest, TheLargestWindowsAreTaken) {
    for (const auto& [size, width, height] :
         {std::tuple{"7680x4320", 7680, 4320}, {"4320x7680", 4320, 7680}}) {
        std::string error;
        auto c = CommandLine::parse({"--window", size}, error);
        ASSERT_TRUE(c) << size << ": " << error;
        EXPECT_EQ(c->width, width);
        EXPECT_EQ(c->height, height);
    }
}

// A word with two leading dashes, such as --headless after --screenshot, counts as a missing
// value, while one dash is taken as part of the value. That is also why --frames -1 is refused for
// its range and not for lacking a value.
TEST(CommandLineTest, AValueMayStartWithASingleDash) {
    std::string error;
    auto c = CommandLine::parse({"--save-dir", "-pictures", "--scene", "-"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->saveDir, "-pictures");
    EXPECT_EQ(c->scene, "-");
}

}  // namespace
}  // namespace tov
