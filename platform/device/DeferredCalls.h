#pragma once
#include <functional>
#include <memory>

namespace tov {

// Calls that run later on the current scheduler, bound to the lifetime of their owner: once the
// owner (holding this object) is gone, or cancelAll() ran, the pending calls are dropped.
class DeferredCalls {
public:
    DeferredCalls() = default;
    DeferredCalls(const DeferredCalls&) = delete;
    DeferredCalls& operator=(const DeferredCalls&) = delete;

    // Never runs fn inside this call, even with a delay of 0.
    void after(double delayMs, std::function<void()> fn);
    // fn wrapped so that it does nothing once the owner is gone (for callbacks kept by others).
    std::function<void()> guard(std::function<void()> fn) const;
    void cancelAll() { _token = std::make_shared<char>(); }

private:
    std::shared_ptr<char> _token = std::make_shared<char>();
};

}  // namespace tov
