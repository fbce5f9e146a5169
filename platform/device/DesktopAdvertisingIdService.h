#pragma once
#include "platform/device/AdvertisingIdService.h"
#include "platform/device/DeferredCalls.h"

namespace tov {

// The desktop has no advertising identifier: not supported, and a request answers with none.
class DesktopAdvertisingIdService : public AdvertisingIdService {
public:
    void init() override {}
    bool isSupported() const override { return false; }
    void requestId(AnswerHandler handler) override;

private:
    DeferredCalls _deferred;
};

}  // namespace tov
