/*
 * Carries the scene's dragMc under the pointer and tells what its hitMc overlaps. The clip is
 * looked up by name on each call and not stored, so a scene without one gives frame 1 and no hits.
 * Nothing here listens to the pointer: the owner calls follow() again after each move.
 */
#include "stages/HeldObject.h"

#include "platform/core/Mouse.h"
#include "platform/core/Stage.h"

namespace tov {

HeldObject::~HeldObject() {
    if (_cursorHidden) Mouse::show();
}

std::shared_ptr<MovieClip> HeldObject::drag() const {
    return _scene.getChild<MovieClip>("dragMc");
}

std::shared_ptr<DisplayObject> HeldObject::hand() const {
    auto d = drag();
    return d ? d->getChildByName("hitMc") : nullptr;
}

void HeldObject::take(int frame) {
    takeWithCursor(frame);
    Mouse::hide();
    _cursorHidden = true;
}

void HeldObject::takeWithCursor(int frame) {
    auto d = drag();
    if (!d) return;
    // Set before follow(), which does nothing while the hand is empty; the clip is then placed
    // before it becomes visible.
    _inHand = true;
    follow();
    d->setVisible(true);
    d->gotoAndStop(frame);
}

void HeldObject::follow() {
    auto d = drag();
    Stage* s = _scene.stage();
    if (!_inHand || !d || !d->parent() || !s) return;
    // The pointer is in stage coordinates, the clip's position in its parent's.
    Point p = d->parent()->globalToLocal({s->pointerX(), s->pointerY()});
    d->setPosition(p.x, p.y);
}

void HeldObject::putAway() {
    if (auto d = drag()) {
        d->gotoAndStop(1);
        d->setX(kAwayX);
    }
    _inHand = false;
    _cursorHidden = false;
    Mouse::show();
}

void HeldObject::show(int frame) {
    if (auto d = drag()) d->gotoAndStop(frame);
}

int HeldObject::frame() const {
    auto d = drag();
    return d ? d->currentFrame() : 1;
}

bool HeldObject::touches(const std::shared_ptr<MovieClip>& owner, const char* area) const {
    auto h = hand();
    auto target = owner ? owner->getChildByName(area) : nullptr;
    return h && target && h->hitTestObject(*target);
}

bool HeldObject::touchesWhole(const std::shared_ptr<MovieClip>& target) const {
    auto h = hand();
    return h && target && h->hitTestObject(*target);
}

}  // namespace tov
