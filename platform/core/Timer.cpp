/*
 * Runs a repeating scheduler task whose id doubles as the running flag, and turns each firing into
 * a count and events.
 */
#include "platform/core/Timer.h"

namespace tov {

Timer::Timer(double delayMs, int repeatCount) : _delayMs(delayMs), _repeatCount(std::max(0, repeatCount)) {}

Timer::~Timer() {
    *_alive = false;
    stop();
}

void Timer::start() {
    if (running()) return;
    if (_repeatCount > 0 && _count >= _repeatCount) return;
    std::weak_ptr<bool> alive = _alive;
    _task = Scheduler::current().setInterval(_delayMs, [this, alive] {
        if (auto a = alive.lock(); a && *a) fire();
    });
}

void Timer::stop() {
    if (_task && Scheduler::hasCurrent()) Scheduler::current().cancel(_task);
    _task = 0;
}

void Timer::reset() {
    stop();
    _count = 0;
}

void Timer::setDelay(double ms) {
    _delayMs = ms;
    if (running()) {
        stop();
        start();
    }
}

void Timer::fire() {
    // The local copy of the flag stays readable if a listener destroys the timer. A listener that
    // stops the timer also suppresses completion, even on the last tick.
    auto alive = _alive;
    ++_count;
    Event tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    if (!*alive || !running()) return;
    if (_repeatCount > 0 && _count >= _repeatCount) {
        // Stopped before the event, so a completion listener may reset and start again.
        stop();
        Event done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace tov
