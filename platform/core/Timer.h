#pragma once
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TimerEvent.h"

namespace tov {

// A repeating timer on the scheduler's clock. Every `delay` ms while running it adds one
// to currentCount and dispatches "timer"; when currentCount reaches repeatCount (0: no end)
// it stops and dispatches "timerComplete". stop keeps the count; reset stops and clears it.
// A start after completion needs a reset first (the count stays at its end), as usual.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    void reset();
    bool running() const { return _task != 0; }
    int currentCount() const { return _count; }
    void setCurrentCount(int n) { _count = n; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int n) { _repeatCount = n; }
    double delay() const { return _delayMs; }
    // Takes effect from the next start (a running timer restarts its wait).
    void setDelay(double ms);

private:
    void fire();

    double _delayMs;
    int _repeatCount;
    int _count = 0;
    Scheduler::TaskId _task = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace tov
