/*
 * Translates SDL events into calls on the runtime, with mouse and touch meeting in pointer() once
 * their positions are in stage units. Fingers first pass through fingerPointer(), which remembers
 * who holds which pointer between events. Closing the window and an unprevented Back both end in
 * quit(), whose flag the host polls.
 */
#include "platform/host/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/KeyboardEvent.h"

namespace tov {
namespace {

// In a 640 x 384 window the point (320, 96) becomes (640, 192) on the 1280 x 768 stage. A zero
// window size is raised to 1 to avoid dividing by it.
Point stagePoint(double windowX, double windowY, SdlInput::WindowSize window) {
    return {windowX * Stage::kWidth / std::max(window.width, 1),
            windowY * Stage::kHeight / std::max(window.height, 1)};
}

}  // namespace

void SdlInput::handle(const SDL_Event& e, WindowSize window) {
    switch (e.type) {
        case SDL_QUIT:
            quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _runtime.deactivate();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _runtime.activate();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer(e.type, stagePoint(e.button.x, e.button.y, window));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(e.type, stagePoint(e.motion.x, e.motion.y, window));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (auto which = fingerPointer(e.type, e.tfinger.fingerId))
                pointer(e.type, {e.tfinger.x * Stage::kWidth, e.tfinger.y * Stage::kHeight}, *which);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) handleKey(e.key.keysym.sym);
            break;
        default:
            break;
    }
}

void SdlInput::pointer(std::uint32_t type, Point p, Runtime::Pointer which) {
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN)
        _runtime.pointerDown(p.x, p.y, which);
    else if (type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP)
        _runtime.pointerUp(p.x, p.y, which);
    else
        _runtime.pointerMove(p.x, p.y, which);
}

std::optional<Runtime::Pointer> SdlInput::fingerPointer(std::uint32_t type, std::int64_t finger) {
    bool down = type == SDL_FINGERDOWN;
    bool up = type == SDL_FINGERUP;
    // Places are kept until the finger lifts: if 5 is primary and 7 second, lifting 5 leaves 7
    // second, and the next new finger becomes primary.
    if (_secondFinger == finger) {
        if (up) _secondFinger.reset();
        return Runtime::Pointer::Second;
    }
    // With the primary place free, a move or lift is passed on as primary without claiming the
    // place; only a down claims it.
    if (!_primaryFinger || _primaryFinger == finger) {
        if (down) _primaryFinger = finger;
        if (up) _primaryFinger.reset();
        return Runtime::Pointer::Primary;
    }
    // Another finger holds the primary pointer.
    if (!down || _secondFinger) return std::nullopt;
    _secondFinger = finger;
    return Runtime::Pointer::Second;
}

void SdlInput::handleKey(std::int32_t sym) {
    std::uint32_t code = static_cast<std::uint32_t>(sym);
    if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE || sym == SDLK_AC_BACK) code = Keyboard::BACK;
    if (sym == SDLK_F1 || sym == SDLK_MENU || sym == SDLK_APPLICATION) code = Keyboard::MENU;
    bool notPrevented = _runtime.keyDown(code);
    // The release follows the press at once, as SDL's own key-up events are not handled, so
    // listeners do not see a key as held.
    _runtime.keyUp(code);
    if (code == Keyboard::BACK && notPrevented) quit();
}

void SdlInput::quit() {
    // A second request must not announce exiting to the runtime again.
    if (_quit) return;
    _runtime.exiting();
    _quit = true;
}

}  // namespace tov
