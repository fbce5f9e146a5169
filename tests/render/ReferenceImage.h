#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/render/BitmapData.h"

namespace tov {

// Compares a rendering with tests/render/reference/<name>.png under a tolerance: at most
// 0.5 % of the pixels may differ by more than 24 in a channel, and the mean difference must
// stay under 1.5. With TOV_UPDATE_REFERENCES=1 the rendering becomes the reference instead
// (look at it before committing it). A failed comparison writes the rendering next to the
// system's temporary files for a look.
class ReferenceImage {
public:
    static ::testing::AssertionResult matches(const std::string& name, const BitmapData& actual);
    // Two renderings alike under the same tolerance.
    static ::testing::AssertionResult alike(const BitmapData& actual, const BitmapData& expected);
};

}  // namespace tov
