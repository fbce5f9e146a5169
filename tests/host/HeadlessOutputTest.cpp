#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/host/HeadlessOutput.h"
#include "platform/render/ArtCache.h"

namespace tov {
namespace {

class NoPainter : public FramePainter {
public:
    std::vector<Rect> paint(Stage&, std::uint32_t*, int, int, int) override { return {}; }
};

struct OutputSize {
    int width, height;
    bool painted;  // within the pixel limit
};

class HeadlessOutputBudgetTest : public ::testing::TestWithParam<OutputSize> {
protected:
    // A budget no output size gives, so the test sees whether it came back.
    static constexpr std::size_t kBefore = (7u << 20) + 3;
    void SetUp() override { ArtCache::shared().setBudget(kBefore); }
    void TearDown() override { ArtCache::shared().setBudget(ArtCache::kDefaultBudget); }
    Runtime runtime;
    NoPainter painter;
};

// The art cache is sized for the output painted while it lives, and the budget before comes back
// when it goes; an output refused leaves the budget as it was.
TEST_P(HeadlessOutputBudgetTest, SizesTheArtCacheWhileItPaints) {
    const OutputSize size = GetParam();
    {
        HeadlessOutput output(runtime, painter, size.width, size.height);
        EXPECT_EQ(ArtCache::shared().budget(),
                  size.painted ? ArtCache::budgetForOutput(size.width, size.height) : kBefore);
    }
    EXPECT_EQ(ArtCache::shared().budget(), kBefore);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HeadlessOutputBudgetTest,
                         ::testing::Values(OutputSize{1920, 1080, true}, OutputSize{640, 480, true},
                                           OutputSize{7680, 4320, false}));

}  // namespace
}  // namespace tov
