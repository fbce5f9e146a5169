/*
 * Records the id of each listener it puts on the stage, so that clear() can remove them together.
 */
#include "stages/StageListeners.h"

#include "platform/core/Stage.h"

namespace tov {

void StageListeners::add(const DisplayObject& on, const char* type, std::function<void(Event&)> fn) {
    Stage* s = on.stage();
    if (!s) return;
    // The recorded ids belong to the old stage, so they are cleared before _stage is replaced.
    if (_stage.lock().get() != s) clear();
    _stage = s->weak_from_this();
    _listeners.emplace_back(type, s->addEventListener(type, std::move(fn)));
}

void StageListeners::clear() {
    if (auto s = _stage.lock()) {
        for (const auto& [type, id] : _listeners) s->removeEventListener(type, id);
    }
    _listeners.clear();
}

}  // namespace tov
