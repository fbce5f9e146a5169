/*
 * Keeps an ordered child list and the children's parent pointers in step. The add and remove calls
 * check their input, then go through attach or detach, which edit the list, bump the version and
 * dispatch the events. Listeners run in the middle of both and may change the tree, so parents and
 * indexes are read again after a dispatch. Lookups and hit tests walk the same list.
 */
#include "platform/core/DisplayObjectContainer.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace tov {
namespace {

void logBad(const std::string& what) {
    Log::write("[Display] " + what);
}

// Sends a non-bubbling event to the object and every descendant, parents first.
void broadcastToSubtree(DisplayObject& o, const char* type) {
    // One event serves the whole subtree, because dispatchEvent sets the target and clears the
    // stop flags anew for each object.
    Event e(type);
    o.dispatchEvent(e);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
        auto children = c->children();  // listeners may change the list
        for (auto& child : children) {
            // Skips a child that an earlier listener has taken out of this container.
            if (child->parent() == c) broadcastToSubtree(*child, type);
        }
    }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child may outlive the container through another shared_ptr, and its plain parent pointer
    // would then dangle.
    for (auto& child : _children) child->setParent(nullptr);
}

bool DisplayObjectContainer::validNewChild(const Ptr& child) const {
    if (!child) {
        logBad("addChild: null child");
        return false;
    }
    // contains() climbs from this container, so it finds the child if it is this container or one
    // of its ancestors. Such an add would close a loop in which parent walks never end.
    if (auto* asContainer = dynamic_cast<const DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this)) {
        logBad("addChild: an object cannot be added to itself or to one of its descendants");
        return false;
    }
    return true;
}

DisplayObject::Ptr DisplayObjectContainer::addChild(Ptr child) {
    if (!validNewChild(child)) return nullptr;
    int index = numChildren();
    if (child->parent() == this) --index;
    return addChildAt(std::move(child), index);
}

DisplayObject::Ptr DisplayObjectContainer::addChildAt(Ptr child, int index) {
    if (!validNewChild(child)) return nullptr;
    // The index counts the list without the child. With 4 children, a new one may go to 0..4, but
    // one already here only to 0..3.
    int limit = numChildren() - (child->parent() == this ? 1 : 0);
    if (index < 0 || index > limit) {
        logBad("addChildAt: index " + std::to_string(index) + " out of range 0.." + std::to_string(limit));
        return nullptr;
    }
    if (child->parent() == this) {
        // A move within the same parent only reorders the list: no added or removed events are
        // sent.
        setChildIndex(child.get(), index);
        return child;
    }
    if (child->parent()) child->parent()->removeChild(child.get());
    attach(child, index);
    return child;
}

void DisplayObjectContainer::attach(const Ptr& child, int index) {
    _children.insert(_children.begin() + index, child);
    child->setParent(this);
    invalidate();
    // Sent once the parent is set, so that it bubbles through the new ancestors. A listener may
    // remove the child again, hence the parent check before addedToStage.
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    if (child->parent() == this && isOnStage()) broadcastToSubtree(*child, Event::ADDED_TO_STAGE);
}

// The index must be valid; callers check it. Both events go out while the child is still attached,
// so they travel through the old ancestors and listeners can still reach the stage.
DisplayObject::Ptr DisplayObjectContainer::detach(int index) {
    Ptr child = _children[index];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (isOnStage()) broadcastToSubtree(*child, Event::REMOVED_FROM_STAGE);
    // Listeners may have moved the child already.
    int now = getChildIndex(child.get());
    // At -1 a listener has already taken the child out, and clearing its parent here could cut its
    // link to a new one.
    if (now >= 0) {
        _children.erase(_children.begin() + now);
        child->setParent(nullptr);
        invalidate();
    }
    return child;
}

DisplayObject::Ptr DisplayObjectContainer::removeChild(DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) {
        logBad("removeChild: the object is not a child of this container");
        return nullptr;
    }
    return detach(index);
}

DisplayObject::Ptr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        logBad("removeChildAt: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    return detach(index);
}

void DisplayObjectContainer::removeChildren() {
    while (!_children.empty()) detach(numChildren() - 1);
}

DisplayObject::Ptr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[index];
}

DisplayObject::Ptr DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : _children) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

DisplayObject::Ptr DisplayObjectContainer::getChildByPath(std::string_view path) const {
    const DisplayObjectContainer* container = this;
    for (;;) {
        // For "panMc.tool3" the first pass finds panMc and the second finds tool3 in it. With no
        // dot left, substr takes the whole rest and that child is the result.
        std::size_t dot = path.find('.');
        Ptr child = container->getChildByName(path.substr(0, dot));
        if (!child || dot == std::string_view::npos) return child;
        container = dynamic_cast<const DisplayObjectContainer*>(child.get());
        if (!container) return nullptr;
        path.remove_prefix(dot + 1);
    }
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (_children[i].get() == child) return i;
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) {
        logBad("setChildIndex: the object is not a child of this container");
        return;
    }
    if (index < 0 || index >= numChildren()) {
        logBad("setChildIndex: index " + std::to_string(index) + " out of range");
        return;
    }
    if (from == index) return;
    // Holds a reference so that the erase cannot destroy the child.
    Ptr keep = _children[from];
    _children.erase(_children.begin() + from);
    // The index applies after the erase: moving A to 2 in A, B, C gives B, C, A.
    _children.insert(_children.begin() + index, keep);
    invalidate();
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

bool DisplayObjectContainer::hitTestLocal(double x, double y) const {
    if (hitTestContent(x, y)) return true;
    for (const auto& child : _children) {
        if (!child->visible()) continue;
        // Brings the point into the child's space: for a child at x 10 with scaleX 2 and no
        // rotation, x 30 becomes 10.
        Point p = child->matrix().inverted().apply(Point{x, y});
        if (child->hitTestLocal(p.x, p.y)) return true;
    }
    return false;
}

}  // namespace tov
