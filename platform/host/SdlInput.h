#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Runtime.h"

union SDL_Event;

namespace tov {

// Turns SDL's input and life events into the runtime's: the stage is stretched to the
// window (exact fit, no letterbox), so window points scale to stage points per axis;
// touch fingers arrive as fractions of the window; the mouse events SDL makes up from
// touches are dropped (the finger events already carry them). The first finger down is
// the primary pointer, as the mouse is; a finger put down while it is held is the second
// pointer; further fingers are ignored. A finger that nothing holds moves and lifts the
// primary pointer. Focus lost and gained are deactivate and activate; closing the window
// is exiting, then the end of the run. Keys: Escape and Backspace are Back, F1 and the
// Menu key are Menu; a Back that no listener prevents ends the run, as on a phone.
class SdlInput {
public:
    struct WindowSize {
        int width = 0;
        int height = 0;
    };

    explicit SdlInput(Runtime& runtime) : _runtime(runtime) {}

    // Passes one event on to the runtime; window is the window's size in the units of
    // SDL's mouse coordinates.
    void handle(const SDL_Event& event, WindowSize window);
    // True once the window was closed or a Back went unprevented.
    bool quitRequested() const { return _quit; }

private:
    // A down, up or move (by the SDL event type) at a stage point.
    void pointer(std::uint32_t type, Point p, Runtime::Pointer which = Runtime::Pointer::Primary);
    // Which pointer a finger is, taking or giving up its place as it goes down or up; none for
    // a finger beyond the second.
    std::optional<Runtime::Pointer> fingerPointer(std::uint32_t type, std::int64_t finger);
    void handleKey(std::int32_t sym);
    void quit();

    Runtime& _runtime;
    bool _quit = false;
    std::optional<std::int64_t> _primaryFinger;
    std::optional<std::int64_t> _secondFinger;
};

}  // namespace tov
