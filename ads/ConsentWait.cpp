/*
 * Calls a start-up callback at most once, either inside the constructor or later from a consent
 * event; both ways end in acquire().
 */
#include "ads/ConsentWait.h"

#include <string>

#include "platform/core/Log.h"
#include "privacy/BootUp.h"

namespace tov {

ConsentWait::ConsentWait(const char* tag, std::function<void()> onConsent)
    : _onConsent(std::move(onConsent)) {
    if (!BootUp::exists()) {
        Log::write(std::string(tag) + "no consent bootstrap; the network stays off");
        return;
    }
    auto& boot = BootUp::instance();
    if (boot.isInit()) {
        acquire();
        return;
    }
    _listener = boot.addEventListener(BootUp::CONSENT_ACQUIRE, [this](Event&) { acquire(); });
}

ConsentWait::~ConsentWait() {
    // The listener holds a raw this, so it has to go while the bootstrap still exists.
    if (_listener && BootUp::exists())
        BootUp::instance().removeEventListener(BootUp::CONSENT_ACQUIRE, _listener);
}

void ConsentWait::acquire() {
    if (_listener) BootUp::instance().removeEventListener(BootUp::CONSENT_ACQUIRE, _listener);
    _listener = 0;
    if (_acquired) return;
    // Set before the call, so acquired() already answers true inside the callback.
    _acquired = true;
    _onConsent();
}

}  // namespace tov
