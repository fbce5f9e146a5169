/*
 * Takes the frame rate from the scheduler and keeps the drawn size at least 1 x 1.
 */
#include "platform/core/Stage.h"

#include <algorithm>

#include "platform/core/Scheduler.h"

namespace tov {

int Stage::frameRate() const {
    return Scheduler::kFrameRate;
}

void Stage::setDrawnSize(int width, int height) {
    _drawnWidth = std::max(width, 1);
    _drawnHeight = std::max(height, 1);
}

}  // namespace tov
