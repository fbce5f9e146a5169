#pragma once
#include "platform/device/DeferredCalls.h"
#include "platform/device/DeviceExtension.h"
#include "platform/device/Listeners.h"

namespace tov {

// The state every device extension keeps for its one context: whether it has been disposed,
// and the status listeners with the notifications still on their way to them.
class ExtensionContext {
public:
    // Throws NativeCallError once the context has been disposed.
    void checkOpen() const;
    bool disposed() const { return _disposed; }

    int addListener(DeviceExtension::StatusListener listener) { return _listeners.add(std::move(listener)); }
    void removeListener(int handle) { _listeners.remove(handle); }
    // Notifies the listeners after delayMs; nothing arrives once the context is disposed.
    void post(DeviceExtension::Status status, double delayMs = 0);

    void dispose();

private:
    bool _disposed = false;
    Listeners<const DeviceExtension::Status&> _listeners;
    DeferredCalls _deferred;
};

}  // namespace tov
