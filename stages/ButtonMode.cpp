/*
 * Turns display objects into buttons with a hand cursor and a hover glow. One shared instance
 * remembers the clips it has handled through weak pointers, so a repeated call adds no second pair
 * of listeners and the list keeps no clip alive.
 */
#include "stages/ButtonMode.h"

#include <algorithm>

#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Sprite.h"

namespace tov {
ButtonMode& ButtonMode::getInstance() {
    static ButtonMode instance;
    return instance;
}

void ButtonMode::setButtonMode(DisplayObject* clip, const std::string& prefix, int startNum, int endNum) {
    if (!clip) return;
    if (prefix.empty()) {
        apply(*clip);
        return;
    }
    auto* container = dynamic_cast<DisplayObjectContainer*>(clip);
    if (!container) return;
    // Both ends count: "btn" with 1 and 3 looks for btn1, btn2 and btn3.
    for (int i = startNum; i <= endNum; ++i) {
        if (auto child = container->getChildByName(prefix + std::to_string(i))) apply(*child);
    }
}

bool ButtonMode::applied(const DisplayObject& clip) {
    // Entries of destroyed clips are dropped here, so the list does not grow as pages come and go.
    std::erase_if(_buttons, [](const auto& button) { return button.expired(); });
    return std::ranges::any_of(_buttons, [&](const auto& button) { return button.lock().get() == &clip; });
}

void ButtonMode::apply(DisplayObject& clip) {
    if (applied(clip)) return;
    _buttons.push_back(clip.weak_from_this());
    if (auto* sprite = dynamic_cast<Sprite*>(&clip)) {
        sprite->setMouseEnabled(true);
        sprite->setMouseChildren(false);
        sprite->setButtonMode(true);
        sprite->setUseHandCursor(true);
    }
    clip.addEventListener(MouseEvent::MOUSE_OVER, [&clip](Event&) { clip.setFilters({kGlow}); });
    // Leaving clears every filter on the clip, not just the glow.
    clip.addEventListener(MouseEvent::MOUSE_OUT, [&clip](Event&) { clip.setFilters({}); });
}

}  // namespace tov
