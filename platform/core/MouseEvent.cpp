/*
 * Derives local coordinates from the stored stage point on each call, so one event gives each
 * listener's object its own values.
 */
#include "platform/core/MouseEvent.h"

#include "platform/core/DisplayObject.h"

namespace tov {

namespace {
Point localPoint(const MouseEvent& e) {
    DisplayObject* o = e.currentTargetObject() ? e.currentTargetObject() : e.targetObject();
    if (!o) return {e.stageX(), e.stageY()};
    return o->globalToLocal({e.stageX(), e.stageY()});
}
}  // namespace

double MouseEvent::localX() const {
    return localPoint(*this).x;
}
double MouseEvent::localY() const {
    return localPoint(*this).y;
}

}  // namespace tov
