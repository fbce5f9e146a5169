/*
 * Ties delayed calls to a token that they hold only weakly.
 */
#include "platform/device/DeferredCalls.h"

#include "platform/core/Scheduler.h"

namespace tov {

void DeferredCalls::after(double delayMs, std::function<void()> fn) {
    Scheduler::current().setTimeout(delayMs, guard(std::move(fn)));
}

std::function<void()> DeferredCalls::guard(std::function<void()> fn) const {
    std::weak_ptr<char> token = _token;
    // cancelAll() replaces the token, so calls wrapped earlier find theirs expired.
    return [token, fn = std::move(fn)] {
        if (token.lock()) fn();
    };
}

}  // namespace tov
