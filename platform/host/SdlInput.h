#pragma once
#include <cstdint>

#include "platform/core/Runtime.h"

union SDL_Event;

namespace tov {

// Turns SDL's input and life events into the runtime's: the stage is stretched to the
// window (exact fit, no letterbox), so window points scale to stage points per axis;
// touch fingers arrive as fractions of the window; the mouse events SDL makes up from
// touches are dropped (the finger events already carry them). Focus lost and gained
// are deactivate and activate; closing the window is exiting, then the end of the run.
// Keys: Escape and Backspace are Back, F1 and the Menu key are Menu; a Back that no
// listener prevents ends the run, as on a phone.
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
    void pointer(std::uint32_t type, Point p);
    void handleKey(std::int32_t sym);
    void quit();

    Runtime& _runtime;
    bool _quit = false;
};

}  // namespace tov
