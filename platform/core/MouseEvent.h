#pragma once
#include "platform/core/Event.h"

namespace tov {

// Pointer events; stage coordinates are set by the runtime, local ones per listener's object.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* CLICK = "click";
    // A second finger, held while the first one is: its own down, move and up, at its own point,
    // and nothing else (no over, out or tap; the stage's pointer stays the first finger's).
    static constexpr const char* SECOND_DOWN = "secondDown";
    static constexpr const char* SECOND_MOVE = "secondMove";
    static constexpr const char* SECOND_UP = "secondUp";

    MouseEvent(std::string type, double stageX, double stageY, bool bubbles = true)
        : Event(std::move(type), bubbles, false), _stageX(stageX), _stageY(stageY) {}

    double stageX() const { return _stageX; }
    double stageY() const { return _stageY; }
    // Pointer position in the current target's space (or the target's when none).
    double localX() const;
    double localY() const;

private:
    double _stageX;
    double _stageY;
};

}  // namespace tov
