#include "platform/core/Stage.h"

#include "platform/core/Scheduler.h"

namespace tov {

int Stage::frameRate() const {
    return Scheduler::kFrameRate;
}

}  // namespace tov
