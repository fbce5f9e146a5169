#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "localization/PangoLocField.h"

namespace tov {
namespace {

struct Sample {
    const char* language;
    const char* text;
};

class PangoLocFieldThreadTest : public ::testing::TestWithParam<Sample> {};

// Each thread measures on its own font map, which it shares with the text drawn on it: threads
// that measure and end leave the widths measured elsewhere, and on the next threads, unchanged.
TEST_P(PangoLocFieldThreadTest, ThreadsThatEndLeaveTheMeasuresUnchanged) {
    const Sample sample = GetParam();
    auto width = [&] {
        PangoLocField field(400, 40, 20, sample.language);
        return field.measureLineWidth(sample.text, 20);
    };
    const double here = width();
    ASSERT_GT(here, 0);
    for (int round = 0; round < 3; ++round) {
        double there = 0;
        std::thread measuring([&] { there = width(); });
        measuring.join();
        EXPECT_DOUBLE_EQ(there, here) << "round " << round;
    }
    EXPECT_DOUBLE_EQ(width(), here);
}

INSTANTIATE_TEST_SUITE_P(Scripts, PangoLocFieldThreadTest,
                         ::testing::Values(Sample{"en", "ENGLISH"}, Sample{"ja", "日本語"},
                                           Sample{"ar", "العربية"}));

}  // namespace
}  // namespace tov
