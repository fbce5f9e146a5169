#include "platform/device/DeferredCalls.h"

#include "platform/core/Scheduler.h"

namespace tov {

void DeferredCalls::after(double delayMs, std::function<void()> fn) {
    std::weak_ptr<char> token = _token;
    Scheduler::current().setTimeout(delayMs, [token, fn = std::move(fn)] {
        if (token.lock()) fn();
    });
}

}  // namespace tov
