/*
 * Drives a runtime by hand, turning simple actions into pointer, key and frame steps. It works on
 * a runtime of its own or on one passed in, which must outlive the harness.
 */
#include "platform/host/Harness.h"

#include "platform/host/DisplayPath.h"
#include "platform/render/Screenshot.h"

namespace tov {

// The reference points into the owned runtime, so _owned must be declared before _runtime.
Harness::Harness() : _owned(std::make_unique<Runtime>()), _runtime(*_owned) {}

Harness::Harness(Runtime& runtime) : _runtime(runtime) {}

void Harness::tap(double x, double y) {
    pointerDown(x, y);
    pointerUp(x, y);
}

void Harness::drag(double toX, double toY, int steps) {
    // Starts where the pointer is and sends moves alone; pressing and releasing are up to the
    // caller.
    double fromX = stage().pointerX(), fromY = stage().pointerY();
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // Runs up to exactly 1, so the last move lands on the target: 4 steps from 0 to 100 visit
        // 25, 50, 75 and 100.
        double t = static_cast<double>(i) / steps;
        pointerMove(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        advanceFrames(1);
    }
}

bool Harness::key(std::uint32_t keyCode) {
    bool notPrevented = _runtime.keyDown(keyCode);
    // The release is sent whatever the press returned; the result is that of the press.
    _runtime.keyUp(keyCode);
    return notPrevented;
}

bool Harness::screenshot(const std::string& path, int width, int height) {
    return Screenshot::writePng(stage(), path, width, height);
}

void Harness::setOutputSize(int width, int height) {
    _outputWidth = width;
    _outputHeight = height;
}

DisplayObject::Ptr Harness::find(std::string_view path) {
    return DisplayPath::find(stage(), path);
}

Point Harness::centreOf(const DisplayObject& o) const {
    Rect b = o.globalBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace tov
