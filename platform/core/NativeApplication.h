#pragma once
#include "platform/core/EventDispatcher.h"

namespace tov {

// The application object: activate, deactivate and exiting ("exiting" is cancelable),
// and key presses (KeyboardEvent), all dispatched here by the runtime.
class NativeApplication : public EventDispatcher {
public:
    // The current runtime's; throws when there is no runtime.
    static NativeApplication& instance();
    // Asks the host to end the run after this step.
    void exit() { _exitRequested = true; }
    bool exitRequested() const { return _exitRequested; }
    void clearExitRequest() { _exitRequested = false; }
    bool isActive() const { return _active; }
    void setActive(bool v) { _active = v; }

private:
    bool _exitRequested = false;
    bool _active = true;
};

}  // namespace tov
