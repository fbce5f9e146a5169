/*
 * Ties timeouts on the current scheduler to a page in two ways: a weak pointer checked when the
 * timeout fires, and a list of ids to cancel.
 */
#include "stages/PageTimers.h"

#include <algorithm>

#include "platform/core/DisplayObject.h"

namespace tov {

PageTimers::~PageTimers() {
    cancelAll();
}

Scheduler::TaskId PageTimers::later(const DisplayObject& page, double ms, std::function<void()> fn) {
    // The page must already be owned by a shared_ptr; otherwise this pointer is empty and fn never
    // runs.
    std::weak_ptr<const DisplayObject> self = page.weak_from_this();
    auto id = Scheduler::current().setTimeout(ms, [self, fn = std::move(fn)] {
        if (self.lock()) fn();
    });
    // Drops the ids of finished timeouts, so the list does not grow with every call.
    std::erase_if(_pending, [](Scheduler::TaskId t) { return !Scheduler::current().isPending(t); });
    _pending.push_back(id);
    return id;
}

void PageTimers::cancel(Scheduler::TaskId id) {
    if (Scheduler::hasCurrent()) Scheduler::current().cancel(id);
    std::erase(_pending, id);
}

void PageTimers::cancelAll() {
    if (Scheduler::hasCurrent()) {
        for (auto id : _pending) Scheduler::current().cancel(id);
    }
    _pending.clear();
}

}  // namespace tov
