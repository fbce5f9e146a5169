#pragma once

namespace tov {

// The black fade's events, plain and not bubbling, dispatched on the fade's cover (DarkScene):
// DARK_OVER when the cover is fully black, LIGHT_OVER when it has faded out again.
struct DarkEvent {
    static constexpr const char* DARK_OVER = "dark over";
    static constexpr const char* LIGHT_OVER = "light over";
};

}  // namespace tov
