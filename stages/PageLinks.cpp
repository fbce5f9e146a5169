/*
 * Lets a page act on the game root without keeping a pointer to it: the root is looked up from the
 * page at the moment it is needed. For handOver() a missing map is a failure that it logs and
 * returns, while comingSoon() passes over it silently.
 */
#include "stages/PageLinks.h"

#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "stages/GameRoot.h"
#include "stages/StageTransition.h"

namespace tov {

bool PageLinks::handOver(DisplayObject& page, const std::string& label, int frame, int stage,
                         const char* who) {
    GameRoot* root = GameRoot::of(page);
    StageTransition* map = root ? root->transitionMc() : nullptr;
    if (!map) {
        Log::write(std::string("[Stages] ") + who + " found no stage map to hand over to");
        return false;
    }
    map->work(label, frame, stage);
    return true;
}

void PageLinks::comingSoon(DisplayObject& page, int frame, int stage) {
    GameRoot* root = GameRoot::of(page);
    if (StageTransition* map = root ? root->transitionMc() : nullptr) map->comingSoon(frame, stage);
}

void PageLinks::linkMoreGames(DisplayObject& page, DisplayObject* button) {
    if (!button) return;
    // The lambda holds a plain reference, so the page must outlive this listener.
    button->addEventListener(MouseEvent::MOUSE_DOWN, [&page](Event& e) {
        if (GameRoot* root = GameRoot::of(page)) root->btnLinkHandler(&e);
    });
}

void PageLinks::stopInput(DisplayObject& object) {
    // The two flags sit on different classes, so an object that is neither interactive nor a
    // container is left as it is.
    if (auto* interactive = dynamic_cast<InteractiveObject*>(&object)) interactive->setMouseEnabled(false);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) container->setMouseChildren(false);
}

}  // namespace tov
