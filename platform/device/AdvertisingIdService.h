#pragma once
#include <functional>
#include <optional>
#include <string>

namespace tov {

// The platform's advertising-identifier service.
class AdvertisingIdService {
public:
    struct Answer {
        std::optional<std::string> id;
        // True when the user has asked to limit ad tracking.
        bool limitAdTracking = false;
    };
    using AnswerHandler = std::function<void(const Answer&)>;

    virtual ~AdvertisingIdService() = default;

    virtual void init() = 0;
    virtual bool isSupported() const = 0;
    // Answers once, on the main thread at a later step (possibly never, if the platform never does).
    virtual void requestId(AnswerHandler handler) = 0;
};

}  // namespace tov
