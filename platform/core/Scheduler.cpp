/*
 * Keeps timeouts in a map ordered by due time and id, with a second map from id to key for
 * cancelling. advanceTo drives everything: each round runs pollers and posted work, then at most
 * one timeout or one frame. Only the posted list and the wake-up are shared between threads, under
 * _postMutex.
 */
#include "platform/core/Scheduler.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ServiceSlot.h"

namespace tov {
namespace {
constinit ServiceSlot<Scheduler> g_slot("scheduler");

std::int64_t msToUs(double ms) {
    if (!(ms > 0)) return 0;  // negative and NaN count as 0
    // The cap keeps the product at 1e15 at most, which fits the 64-bit result even for an infinite
    // delay.
    return static_cast<std::int64_t>(std::llround(std::min(ms, 1e12) * 1000.0));
}
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    g_slot.leave(this);
}

Scheduler& Scheduler::current() {
    return g_slot.current();
}

bool Scheduler::hasCurrent() {
    return g_slot.installed();
}

void Scheduler::setCurrent(Scheduler* scheduler) {
    g_slot.install(scheduler);
}

Scheduler::TaskId Scheduler::setTimeout(double ms, std::function<void()> fn) {
    return schedule(msToUs(ms), 0, std::move(fn));
}

Scheduler::TaskId Scheduler::setInterval(double ms, std::function<void()> fn) {
    // The floor also keeps a zero period, which marks a one-shot task, out of an interval.
    std::int64_t period = std::max<std::int64_t>(msToUs(ms), 1000);
    return schedule(period, period, std::move(fn));
}

Scheduler::TaskId Scheduler::schedule(std::int64_t delayUs, std::int64_t periodUs, std::function<void()> fn) {
    TaskId id = _nextId++;
    Key key{_nowUs + delayUs, id};
    _queue.emplace(key, Task{key.first, periodUs, std::move(fn)});
    _keys.emplace(id, key);
    return id;
}

void Scheduler::cancel(TaskId id) {
    auto it = _keys.find(id);
    if (it == _keys.end()) return;
    // Both maps change together; an id that has fired or was cancelled is no longer in _keys, so
    // cancelling it again does nothing.
    _queue.erase(it->second);
    _keys.erase(it);
}

bool Scheduler::isPending(TaskId id) const {
    return _keys.count(id) != 0;
}

void Scheduler::post(std::function<void()> fn) {
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(_postMutex);
        _posted.push_back(std::move(fn));
        // Copied under the lock but called after it is released, so a wake-up that calls back into
        // post or busy does not deadlock.
        wakeUp = _wakeUp;
    }
    if (wakeUp) wakeUp();
}

void Scheduler::setWakeUp(std::function<void()> fn) {
    std::lock_guard lock(_postMutex);
    _wakeUp = std::move(fn);
}

int Scheduler::addPoller(std::function<void()> fn, std::function<bool()> busy) {
    int handle = _nextPoller++;
    _pollers.emplace(handle, Poller{std::move(fn), std::move(busy)});
    return handle;
}

bool Scheduler::busy() const {
    for (const auto& [handle, poller] : _pollers) {
        if (poller.busy && poller.busy()) return true;
    }
    std::lock_guard lock(_postMutex);
    return !_posted.empty();
}

void Scheduler::removePoller(int handle) {
    _pollers.erase(handle);
}

void Scheduler::guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::write(std::string("[Scheduler] ") + what + " failed: " + e.what());
    } catch (...) {
        Log::write(std::string("[Scheduler] ") + what + " failed");
    }
}

void Scheduler::runBetweenSteps() {
    // Iterating a copy lets a poller add or remove pollers; the count check skips one removed
    // earlier in this round.
    auto pollers = _pollers;
    for (auto& [handle, poller] : pollers) {
        if (_pollers.count(handle)) guarded("poller", poller.poll);
    }
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_postMutex);
        // Work posted by these tasks lands in the emptied list and waits for the next round.
        posted.swap(_posted);
    }
    for (auto& fn : posted) guarded("posted task", fn);
}

// Runs the earliest timeout if it is due at or before limitUs.
bool Scheduler::runNextTimeoutBefore(std::int64_t limitUs) {
    if (_queue.empty() || _queue.begin()->first.first > limitUs) return false;
    auto node = _queue.extract(_queue.begin());
    TaskId id = node.key().second;
    Task task = std::move(node.mapped());
    _nowUs = std::max(_nowUs, task.dueUs);
    // A repeat is queued again before its callback runs, so the callback can cancel its own id.
    // Counting from the due time avoids drift: due at 100000 with period 50000 gives 150000,
    // however late it ran.
    if (task.periodUs > 0) {
        Key next{task.dueUs + task.periodUs, id};
        _keys[id] = next;
        _queue.emplace(next, Task{next.first, task.periodUs, task.fn});
    } else {
        _keys.erase(id);
    }
    guarded("timer", task.fn);
    return true;
}

// With us = 40000 and a timeout at 33333, the timeout runs first, then frame 1 at 33333; frame 2
// at 66666 is past us, so the clock ends at 40000.
void Scheduler::advanceTo(std::int64_t us) {
    for (;;) {
        runBetweenSteps();
        std::int64_t frameAt = nextFrameTimeUs();
        std::int64_t limit = std::min(us, frameAt);
        if (runNextTimeoutBefore(limit)) continue;
        if (frameAt > us) break;
        _nowUs = frameAt;
        ++_frames;
        if (_frameHandler) guarded("frame", _frameHandler);
    }
    _nowUs = std::max(_nowUs, us);
}

void Scheduler::advanceMs(double ms) {
    advanceTo(_nowUs + msToUs(ms));
}

void Scheduler::advanceFrames(int n) {
    for (int i = 0; i < n; ++i) advanceTo(nextFrameTimeUs());
}

std::int64_t Scheduler::nextDueUs() const {
    return std::min(nextFrameTimeUs(), nextTimeoutUs());
}

std::int64_t Scheduler::nextTimeoutUs() const {
    return _queue.empty() ? std::numeric_limits<std::int64_t>::max() : _queue.begin()->first.first;
}

// Runs no callbacks. From 0 to 100000 with a timeout at 66666, frame 1 is counted, the clock stops
// at 66666, and the timeout and frame 2 are left to advanceTo.
void Scheduler::skipIdleFramesTo(std::int64_t us) {
    // A timeout due at a frame's instant runs before that frame, so that frame is not skipped.
    const std::int64_t until = std::min(us, nextTimeoutUs() - 1);
    while (nextFrameTimeUs() <= until) ++_frames;
    _nowUs = std::max(_nowUs, std::min(us, nextTimeoutUs()));
}

}  // namespace tov
