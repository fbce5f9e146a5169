#pragma once
#include <optional>
#include <string>

#include "platform/device/AdvertisingIdService.h"
#include "platform/device/DeferredCalls.h"

namespace tov {

// A scriptable advertising-identifier service: support, the answer, its delay, or no answer at all.
class SimulatedAdvertisingIdService : public AdvertisingIdService {
public:
    void init() override { ++_initCount; }
    bool isSupported() const override { return _supported; }
    void requestId(AnswerHandler handler) override;

    void setSupported(bool supported) { _supported = supported; }
    void setAnswer(std::optional<std::string> id, bool limitAdTracking);
    // A negative delay means the service never answers.
    void setDelayMs(double delayMs) { _delayMs = delayMs; }

    int initCount() const { return _initCount; }
    int requestCount() const { return _requestCount; }

private:
    bool _supported = true;
    Answer _answer{std::string("5a1e0000-0000-4000-8000-000000000002"), false};
    double _delayMs = 0;
    int _initCount = 0;
    int _requestCount = 0;
    DeferredCalls _deferred;
};

}  // namespace tov
