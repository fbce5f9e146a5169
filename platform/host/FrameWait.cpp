/*
 * Chooses between a long sleep, when the runtime is idle and the last frame changed nothing, and a
 * short wait for the next due work.
 */
#include "platform/host/FrameWait.h"

#include <algorithm>
#include <cstdint>

namespace tov {

FrameWait::Wait FrameWait::next(Runtime& runtime, bool lastFrameUnchanged) {
    const Scheduler& scheduler = runtime.scheduler();
    if (lastFrameUnchanged && runtime.idle()) {
        // Rounded up: waking before the timeout is due would only wake again.
        const std::int64_t untilUs = scheduler.nextTimeoutUs() - scheduler.nowUs();
        // 1500 µs gives 1 + 1 = 2 ms; a timeout already past gives 0.
        const std::int64_t ms =
            std::clamp<std::int64_t>(untilUs / 1000 + (untilUs % 1000 > 0), 0, kMaxSleepMs);
        return {static_cast<int>(ms), true};
    }
    const std::int64_t untilUs = std::max<std::int64_t>(0, scheduler.nextDueUs() - scheduler.nowUs());
    // Rounded down, unlike the sleep, so the host doesn't wake late for a frame: 16600 µs gives 16
    // ms.
    return {static_cast<int>(std::min<std::int64_t>(untilUs / 1000, kMaxAwakeMs)), false};
}

}  // namespace tov
