#pragma once
#include "platform/host/FramePainter.h"
#include "platform/render/Compositor.h"

namespace tov {

// The desktop frame path: the compositor draws only what changed into the host's buffer.
class CompositorPainter : public FramePainter {
public:
    std::vector<Rect> paint(Stage& stage, std::uint32_t* pixels, int width, int height, int stride) override {
        return _compositor.paint(stage, pixels, width, height, stride);
    }

private:
    Compositor _compositor;
};

}  // namespace tov
