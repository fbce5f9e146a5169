/*
 * Stores listeners by event type and runs them along the propagation path. dispatchEvent fixes the
 * path first, then calls invoke on each object, phase by phase, and invoke works on a copy of the
 * listener list. Removal also marks the shared record, so a copy still in use skips it. The stop
 * flags on the event are checked between listeners and between objects.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>
#include <exception>

#include "platform/core/DisplayObject.h"
#include "platform/core/Log.h"

namespace tov {
namespace {
// Shared by all dispatchers, so an id from one matches no listener on another.
std::uint64_t g_nextListenerId = 1;
}

DisplayObject* Event::targetObject() const {
    return dynamic_cast<DisplayObject*>(_target);
}
DisplayObject* Event::currentTargetObject() const {
    return dynamic_cast<DisplayObject*>(_currentTarget);
}

EventDispatcher::~EventDispatcher() {
    // A running invoke may still hold these records in its copy; the mark keeps it from calling
    // them.
    for (auto& [type, records] : _listeners) {
        for (auto& r : records) r->removed = true;
    }
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn,
                                                              bool useCapture, int priority) {
    auto& list = _listeners[type];
    bool first = list.empty();
    auto record = std::make_shared<Record>(Record{g_nextListenerId++, std::move(fn), useCapture, priority});
    // Keep the list sorted by priority, stable in insertion order.
    auto pos =
        std::find_if(list.begin(), list.end(), [&](const RecordPtr& r) { return r->priority < priority; });
    // Goes before the first record of strictly lower priority: into 5, 0, 0 a new 3 lands after
    // the 5, and a new 0 at the end.
    list.insert(pos, record);
    if (first) listenersChanged(type, true);
    return record->id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const RecordPtr& r) { return r->id == id; });
    if (pos == list.end()) return;
    (*pos)->removed = true;
    list.erase(pos);
    if (list.empty()) {
        _listeners.erase(it);
        // Told after the entry is gone, so hasEventListener already returns false inside the hook.
        listenersChanged(type, false);
    }
}

void EventDispatcher::removeAllListeners(const std::string& type) {
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return;
    for (auto& r : it->second) r->removed = true;
    _listeners.erase(it);
    listenersChanged(type, false);
}

void EventDispatcher::removeAllListeners() {
    while (!_listeners.empty()) removeAllListeners(_listeners.begin()->first);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = _listeners.find(type);
    return it != _listeners.end() && !it->second.empty();
}

void EventDispatcher::callGuarded(const Record& record, Event& event) {
    try {
        record.fn(event);
    } catch (const std::exception& e) {
        Log::write("[Event] listener for \"" + event.type() + "\" failed: " + e.what());
    } catch (...) {
        // Catches thrown values that are not std::exception and so have no message to log.
        Log::write("[Event] listener for \"" + event.type() + "\" failed");
    }
}

void EventDispatcher::invoke(Event& event, bool capturePhase) {
    auto it = _listeners.find(event.type());
    if (it == _listeners.end()) return;
    // Copying the pointers keeps the loop valid when listeners edit the list, and keeps a
    // listener's function alive if it removes itself while running.
    std::vector<RecordPtr> snapshot = it->second;
    event._currentTarget = this;
    for (const auto& record : snapshot) {
        // Checked just before each call, because an earlier listener may have removed this one.
        if (record->removed || record->capture != capturePhase) continue;
        callGuarded(*record, event);
        if (event._stoppedNow) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    std::vector<EventDispatcher*> path;  // ancestors, nearest first
    // Holds the target and its shared-owned ancestors until the dispatch ends, since a listener
    // may drop the last other reference to one of them.
    std::vector<std::shared_ptr<const void>> alive{keepAlive()};
    for (EventDispatcher* p = propagationParent(); p; p = p->propagationParent()) {
        path.push_back(p);
        alive.push_back(p->keepAlive());
    }
    event._target = this;
    event._stopped = event._stoppedNow = false;

    event._phase = EventPhase::Capturing;
    // Runs from the farthest ancestor down: with a path of panel, stage, the stage comes first.
    // Bubbling takes the same path the other way.
    for (auto it = path.rbegin(); it != path.rend() && !event._stopped; ++it) (*it)->invoke(event, true);

    if (!event._stopped) {
        event._phase = EventPhase::AtTarget;
        // Capture listeners on the target itself are not run, as this asks for non-capture ones
        // only.
        invoke(event, false);
    }
    if (event.bubbles()) {
        event._phase = EventPhase::Bubbling;
        for (auto it = path.begin(); it != path.end() && !event._stopped; ++it) (*it)->invoke(event, false);
    }
    event._phase = EventPhase::None;
    event._currentTarget = nullptr;
    return !event.isDefaultPrevented();
}

// Builds no path, so ancestors do not see the event even if it bubbles.
void EventDispatcher::dispatchAtTarget(Event& event) {
    auto alive = keepAlive();
    event._target = this;
    event._stopped = event._stoppedNow = false;
    event._phase = EventPhase::AtTarget;
    invoke(event, false);
    event._phase = EventPhase::None;
    event._currentTarget = nullptr;
}

bool EventDispatcher::dispatchEvent(const std::string& type) {
    Event e(type);
    return dispatchEvent(e);
}

}  // namespace tov
