#pragma once
#include "platform/core/Runtime.h"

namespace tov {

// How long the desktop host waits for events before its next step. While anything runs, or
// the last frame showed a change, it waits for the next frame or timeout (at most 50 ms);
// when the runtime is idle and the last frame changed nothing, it sleeps until the next
// timeout, at most kMaxSleepMs (events and posted work wake it sooner).
class FrameWait {
public:
    static constexpr int kMaxAwakeMs = 50;
    static constexpr int kMaxSleepMs = 1000;

    struct Wait {
        int ms = 0;
        bool sleeping = false;  // frames until the wake-up do nothing and are not ticked
    };

    static Wait next(Runtime& runtime, bool lastFrameUnchanged);
};

}  // namespace tov
