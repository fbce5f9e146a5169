#pragma once
#include <cstddef>

#include "platform/render/TextFormat.h"

namespace tov {

// A stretch of text with one format: characters [begin, end), counted in Unicode code points.
struct TextRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    TextFormat format;
    bool operator==(const TextRun&) const = default;
};

}  // namespace tov
