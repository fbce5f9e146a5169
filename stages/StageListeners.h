#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace tov {

class DisplayObject;
class Event;
class Stage;

// Listeners a page puts on the stage for a while (a drag, a tool at work): all of them go
// together, and with the page, even when the stage has gone first.
class StageListeners {
public:
    StageListeners() = default;
    ~StageListeners() { clear(); }
    StageListeners(const StageListeners&) = delete;
    StageListeners& operator=(const StageListeners&) = delete;

    // Listens on the stage the object is on; nothing when it is on none.
    void add(const DisplayObject& on, const char* type, std::function<void(Event&)> fn);
    void clear();
    bool empty() const { return _listeners.empty(); }

private:
    std::weak_ptr<DisplayObject> _stage;
    std::vector<std::pair<const char*, EventDispatcher::ListenerId>> _listeners;
};

}  // namespace tov
