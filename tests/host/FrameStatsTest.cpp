/*
 * Checks the figures worked out from recorded frame times. One part gives a plain list of times to
 * the spread, which yields percentiles and counts of slow frames. The other adds frames one by
 * one, some after a screen has begun, and reads the JSON text back: the list of frames and the
 * summaries for the whole run, for the drawing frames and for each screen.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>
#include <vector>

#include "platform/host/FrameStats.h"

namespace tov {
namespace {

struct SpreadCase {
    const char* name;
    std::vector<double> paintMs;
    // Filled in the order frames, median, p90, p99, over 8 ms, over 16 ms.
    FrameStats::Spread expected;
};

// GoogleTest finds this through the argument's namespace and prints the name of a failed case
// instead of its raw contents.
void PrintTo(const SpreadCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<double> oneToHundred() {
    std::vector<double> ms(100);
    std::iota(ms.rbegin(), ms.rend(), 1.0);  // in falling order: the spread sorts
    return ms;
}

class FrameStatsSpreadTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(FrameStatsSpreadTest, PercentilesByNearestRankAndSlowFramesCounted) {
    const SpreadCase& c = GetParam();
    FrameStats::Spread s = FrameStats::spread(c.paintMs);
    EXPECT_EQ(s.frames, c.expected.frames);
    EXPECT_DOUBLE_EQ(s.medianMs, c.expected.medianMs);
    EXPECT_DOUBLE_EQ(s.p90Ms, c.expected.p90Ms);
    EXPECT_DOUBLE_EQ(s.p99Ms, c.expected.p99Ms);
    EXPECT_EQ(s.over8Ms, c.expected.over8Ms);
    EXPECT_EQ(s.over16Ms, c.expected.over16Ms);
}

// Nearest rank takes the value at place ceil(p * n) of the sorted times, without interpolating.
// For 1, 2, 8, 16 the median is at place 2, so 2, while p90 (3.6) and p99 (3.96) both round up to
// place 4, so 16. In 1 to 100, the times 9 to 100 make 92 over 8 ms and 17 to 100 make 84 over 16
// ms. An empty list gives zeros.
INSTANTIATE_TEST_SUITE_P(Frames, FrameStatsSpreadTest,
                         ::testing::Values(SpreadCase{"None", {}, {0, 0, 0, 0, 0, 0}},
                                           SpreadCase{"One", {20}, {1, 20, 20, 20, 1, 1}},
                                           // Exactly 8 and 16 ms are not over.
                                           SpreadCase{"EvenCountBounds", {16, 8, 2, 1}, {4, 2, 16, 16, 1, 0}},
                                           SpreadCase{
                                               "OneToAHundred", oneToHundred(), {100, 50, 90, 99, 92, 84}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameStatsTest, TheFileListsEveryFrameAndSumsThemUp) {
    FrameStats stats;
    stats.setOutputSize(1920, 1080);
    // The values are paint time, whether the frame drew, rasterisations and cache bytes.
    stats.add({30.5, true, 12, 4000});
    stats.add({0.25, false, 0, 4000});
    stats.add({2.0, true, 1, 9000});
    stats.add({0.5, true, 0, 6000});
    const auto j = nlohmann::json::parse(stats.json());
    ASSERT_EQ(j["frames"].size(), 4u);
    EXPECT_EQ(j["frames"][0]["paintMs"], 30.5);
    EXPECT_EQ(j["frames"][1]["drew"], false);
    EXPECT_EQ(j["frames"][2]["rasterisations"], 1);
    const auto& summary = j["summary"];
    EXPECT_EQ(summary["output"]["width"], 1920);
    EXPECT_EQ(summary["output"]["height"], 1080);
    EXPECT_EQ(summary["all"]["frames"], 4);
    // Sorted, the times are 0.25, 0.5, 2 and 30.5, and place 2 of 4 is 0.5. Without the frame that
    // did not draw, place 2 of 3 is 2.0.
    EXPECT_EQ(summary["all"]["medianMs"], 0.5);
    EXPECT_EQ(summary["all"]["over16Ms"], 1);
    EXPECT_EQ(summary["drawing"]["frames"], 3);
    EXPECT_EQ(summary["drawing"]["medianMs"], 2.0);
    EXPECT_EQ(summary["rasterisations"], 13);
    // The plain figure is that of the last frame added; the peak comes from the third.
    EXPECT_EQ(summary["cacheBytes"], 6000);
    EXPECT_EQ(summary["cachePeakBytes"], 9000);
}

// Frames go to the screen begun last; a screen begun again adds to its own figures, one begun
// and left at once has none, and frames before the first screen belong to none.
TEST(FrameStatsTest, EachScreenSumsUpTheFramesPaintedWhileItWasTheLastBegun) {
    FrameStats stats;
    stats.add({40, true, 30, 100});
    stats.beginScreen("start");
    stats.add({1, true, 2, 200});
    stats.add({3, false, 0, 200});
    stats.beginScreen("map");
    stats.beginScreen("salon");
    stats.add({20, true, 5, 300});
    stats.beginScreen("start");
    stats.add({9, true, 1, 300});
    const auto j = nlohmann::json::parse(stats.json());

    // A null pointer marks a frame added before any screen began; its entry must lack the key
    // altogether.
    const std::vector<const char*> frameScreens = {nullptr, "start", "start", "salon", "start"};
    ASSERT_EQ(j["frames"].size(), frameScreens.size());
    for (std::size_t i = 0; i < frameScreens.size(); ++i)
        if (frameScreens[i])
            EXPECT_EQ(j["frames"][i]["screen"], frameScreens[i]) << "frame " << i;
        else
            EXPECT_FALSE(j["frames"][i].contains("screen")) << "frame " << i;

    struct Expected {
        const char* screen;
        int frames, drew, rasterisations;
        double medianMs, p99Ms;
        int over8Ms, over16Ms;
    };
    // Screens are listed in the order they first began. "start" gathers 1, 3 and 9 ms from its two
    // visits: the median is 3, p99 is 9, one frame is over 8 ms, and the rasterisations are 2 + 0
    // + 1.
    const std::vector<Expected> expected = {
        {"start", 3, 2, 3, 3, 9, 1, 0}, {"map", 0, 0, 0, 0, 0, 0, 0}, {"salon", 1, 1, 5, 20, 20, 1, 1}};
    const auto& screens = j["summary"]["screens"];
    ASSERT_EQ(screens.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const auto& s = screens[i];
        EXPECT_EQ(s["screen"], e.screen);
        EXPECT_EQ(s["frames"], e.frames) << e.screen;
        EXPECT_EQ(s["drew"], e.drew) << e.screen;
        EXPECT_EQ(s["rasterisations"], e.rasterisations) << e.screen;
        EXPECT_EQ(s["medianMs"], e.medianMs) << e.screen;
        EXPECT_EQ(s["p99Ms"], e.p99Ms) << e.screen;
        EXPECT_EQ(s["over8Ms"], e.over8Ms) << e.screen;
        EXPECT_EQ(s["over16Ms"], e.over16Ms) << e.screen;
    }
    // Three frames of "start", one of "salon" and the one before any screen.
    EXPECT_EQ(j["summary"]["all"]["frames"], 5) << "the whole run still counts every frame";
}

}  // namespace
}  // namespace tov
