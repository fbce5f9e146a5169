/*
 * Asks the current advertising service for the identifier once, on construction, and announces the
 * outcome as an event. Service and dispatcher are process-wide statics, so listeners can be added
 * before the object exists; with an unsupported service they must be, because the event then fires
 * inside the constructor.
 */
#include "privacy/AdId.h"

#include "platform/device/DesktopAdvertisingIdService.h"

namespace tov {

AdId::AdId() {
    auto& svc = service();
    svc->init();
    if (!svc->isSupported()) {
        received();
        return;
    }
    // The answer may arrive after this object is gone. _alive dies with it, so the callback tests
    // the weak pointer before touching a member.
    std::weak_ptr<bool> alive = _alive;
    svc->requestId([this, alive](const AdvertisingIdService::Answer& answer) {
        if (alive.expired()) return;
        id = answer.id;
        trackingEnabled = answer.limitAdTracking;
        received();
    });
}

AdId::~AdId() = default;

void AdId::received() {
    Event event(IDFA_RECEIVED);
    dispatcher().dispatchEvent(event);
}

std::shared_ptr<AdvertisingIdService>& AdId::service() {
    static std::shared_ptr<AdvertisingIdService> svc = std::make_shared<DesktopAdvertisingIdService>();
    return svc;
}

void AdId::setService(std::shared_ptr<AdvertisingIdService> svc) {
    // A null service restores the desktop one. An AdId already made does not ask again.
    service() = svc ? std::move(svc) : std::make_shared<DesktopAdvertisingIdService>();
}

bool AdId::isSupported() {
    return service()->isSupported();
}

EventDispatcher& AdId::dispatcher() {
    static EventDispatcher shared;
    return shared;
}

EventDispatcher::ListenerId AdId::addEventListener(const std::string& type, EventDispatcher::Listener fn) {
    return dispatcher().addEventListener(type, std::move(fn));
}

void AdId::removeEventListener(const std::string& type, EventDispatcher::ListenerId id) {
    dispatcher().removeEventListener(type, id);
}

bool AdId::dispatchEvent(Event& event) {
    return dispatcher().dispatchEvent(event);
}

bool AdId::hasEventListener(const std::string& type) {
    return dispatcher().hasEventListener(type);
}

}  // namespace tov
