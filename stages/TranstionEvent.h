#pragma once

namespace tov {

// The stage map's events, plain and not bubbling, dispatched on the map itself: FULL_IN right
// after the root has been sent to the next screen, FULL_OUT once the cover has slid away.
struct TranstionEvent {
    static constexpr const char* FULL_IN = "full in";
    static constexpr const char* FULL_OUT = "full out";
};

}  // namespace tov
