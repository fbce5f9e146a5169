#pragma once
#include "platform/host/FramePainter.h"
#include "platform/host/FrameStats.h"

namespace tov {

// A painter that times every paint of another on the machine's clock and records it, with the
// art cache's rasterisations and size, in a FrameStats.
class TimedPainter : public FramePainter {
public:
    TimedPainter(FramePainter& painter, FrameStats& stats) : _painter(painter), _stats(stats) {}
    std::vector<Rect> paint(Stage& stage, std::uint32_t* pixels, int width, int height, int stride) override;

private:
    FramePainter& _painter;
    FrameStats& _stats;
};

}  // namespace tov
