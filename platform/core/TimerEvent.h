/*
 * Names the two event types that Timer dispatches, as string constants.
 */
#pragma once
#include "platform/core/Event.h"

namespace tov {

struct TimerEvent {
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
};

}  // namespace tov
