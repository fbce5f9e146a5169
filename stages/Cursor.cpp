/*
 * Keeps one clip under the pointer through an ENTER_FRAME listener on that clip, remembered
 * together with the listener's id. The clip is held only weakly, so its owner decides how long it
 * lives.
 */
#include "stages/Cursor.h"

#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/Event.h"

namespace tov {

Cursor& Cursor::getInstance() {
    static Cursor instance;
    return instance;
}

void Cursor::setCursor(const std::shared_ptr<DisplayObject>& clip, bool isClick) {
    // The strong copy is needed because removeCursorEvent() clears _cursor before the old tool is
    // moved; following stops first, or the next frame would bring the tool back.
    if (auto held = getCursor()) {
        removeCursorEvent();
        held->setX(kOutOfSight);
    }
    _cursor.reset();
    if (!clip) return;
    _cursor = clip;
    if (auto* interactive = dynamic_cast<InteractiveObject*>(clip.get()))
        interactive->setMouseEnabled(isClick);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(clip.get()))
        container->setMouseChildren(isClick);
    DisplayObject* raw = clip.get();
    _following = clip->addEventListener(Event::ENTER_FRAME, [this, raw](Event&) { follow(*raw); });
}

void Cursor::removeCursorEvent() {
    if (auto held = getCursor()) held->removeEventListener(Event::ENTER_FRAME, _following);
    _cursor.reset();
    _following = 0;
}

void Cursor::follow(DisplayObject& clip) {
    // A clip without a parent has no coordinates to follow in and stays put.
    if (DisplayObjectContainer* parent = clip.parent()) {
        clip.setX(parent->mouseX());
        clip.setY(parent->mouseY());
    }
}

}  // namespace tov
