#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace tov {

// Listener registry and dispatch with Flash's three phases. For a display object the
// propagation path is its parent chain, taken as a snapshot before any listener runs.
//
// Listeners run by priority (higher first), then in the order they were added.
// A listener added during a dispatch is not called by that dispatch; a listener
// removed during a dispatch is not called any more (not even by the running one).
// An exception from a listener is logged and the next listener runs.
class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = std::uint64_t;

    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addEventListener(const std::string& type, Listener fn, bool useCapture = false,
                                int priority = 0);
    void removeEventListener(const std::string& type, ListenerId id);
    void removeAllListeners(const std::string& type);
    void removeAllListeners();
    bool hasEventListener(const std::string& type) const;
    // Dispatches through capture, target and bubble phases. Returns false if the default was prevented.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(const std::string& type);
    // Runs this object's own (non-capture) listeners only: broadcast events such as enterFrame.
    void dispatchAtTarget(Event& event);

protected:
    // The next dispatcher up the propagation path (display objects: their parent).
    virtual EventDispatcher* propagationParent() const { return nullptr; }
    // Keeps the object alive during a dispatch that reaches it, when it is shared-owned.
    virtual std::shared_ptr<const void> keepAlive() const { return nullptr; }
    // Told when the first listener of a type is added or the last removed (enterFrame registry).
    virtual void listenersChanged(const std::string& /*type*/, bool /*has*/) {}

private:
    struct Record {
        ListenerId id;
        Listener fn;
        bool capture;
        int priority;
        bool removed = false;
    };
    using RecordPtr = std::shared_ptr<Record>;

    void invoke(Event& event, bool capturePhase);
    static void callGuarded(const Record& record, Event& event);

    std::map<std::string, std::vector<RecordPtr>> _listeners;
};

}  // namespace tov
