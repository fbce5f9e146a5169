#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Stage.h"

namespace tov {

// Draws the stage into a 32-bit premultiplied ARGB pixel buffer of the output size (the
// stage stretched to it) and reports which output rectangles changed since the last call.
// An empty list means nothing needs to be shown again.
class FramePainter {
public:
    virtual ~FramePainter() = default;
    virtual std::vector<Rect> paint(Stage& stage, std::uint32_t* pixels, int width, int height,
                                    int stride) = 0;
};

}  // namespace tov
