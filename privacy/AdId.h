#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "privacy/GuardedSingleton.h"

namespace tov {

class AdvertisingIdService;

// The device's advertising identifier. Made once through init(), which asks the platform's
// service; IDFA_RECEIVED is dispatched on the shared dispatcher when the question is answered
// (inside init() when the service is not supported).
class AdId : public GuardedSingleton<AdId> {
public:
    static constexpr const char* IDFA_RECEIVED = "IDFA_RECEIVED";

    AdId();
    ~AdId();

    // The service the next init() asks; without one, the desktop's (which has none).
    static void setService(std::shared_ptr<AdvertisingIdService> service);
    static bool isSupported();

    static EventDispatcher::ListenerId addEventListener(const std::string& type,
                                                        EventDispatcher::Listener fn);
    static void removeEventListener(const std::string& type, EventDispatcher::ListenerId id);
    static bool dispatchEvent(Event& event);
    static bool hasEventListener(const std::string& type);
    static bool willTrigger(const std::string& type) { return hasEventListener(type); }

    std::optional<std::string> id;
    // Yes when the user has asked to limit ad tracking.
    bool trackingEnabled = false;

private:
    static EventDispatcher& dispatcher();
    static std::shared_ptr<AdvertisingIdService>& service();
    void received();

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace tov
