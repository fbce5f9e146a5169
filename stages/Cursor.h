#pragma once
#include <memory>

#include "platform/core/EventDispatcher.h"

namespace tov {

class DisplayObject;

// The tool in the player's hand: one clip at a time follows the pointer every frame, in its
// parent's coordinates.
class Cursor {
public:
    static Cursor& getInstance();

    // Sends the tool in use far out of sight and forgets it, then makes the clip (none: no
    // tool) the one that follows the pointer. With isClick the tool and its children take
    // pointer input; without it taps pass through it to what lies below.
    void setCursor(const std::shared_ptr<DisplayObject>& clip, bool isClick = false);
    // The tool in use, or null.
    std::shared_ptr<DisplayObject> getCursor() const { return _cursor.lock(); }
    // Drops the tool in use where it stands.
    void removeCursorEvent();

    static constexpr double kOutOfSight = -111111111;

private:
    Cursor() = default;
    void follow(DisplayObject& clip);

    std::weak_ptr<DisplayObject> _cursor;
    EventDispatcher::ListenerId _following = 0;
};

}  // namespace tov
