/*
 * Queues status notifications for its listeners and, once disposed, drops them and makes
 * checkOpen() throw.
 */
#include "platform/device/ExtensionContext.h"

#include "platform/device/NativeCallError.h"

namespace tov {

void ExtensionContext::checkOpen() const {
    if (_disposed) throw NativeCallError("the extension context has been disposed");
}

void ExtensionContext::post(DeviceExtension::Status status, double delayMs) {
    if (_disposed) return;
    _deferred.after(delayMs, [this, status = std::move(status)] { _listeners.notify(status); });
}

// The flag is never reset, so post() queues nothing after this.
void ExtensionContext::dispose() {
    _disposed = true;
    _listeners.clear();
    _deferred.cancelAll();
}

}  // namespace tov
