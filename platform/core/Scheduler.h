#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace tov {

// The one clock of the game and everything that runs on it: frame ticks at 30 per
// second, one-shot and repeating timeouts, and work posted from other threads.
//
// Time only moves when a host calls advanceTo/advanceMs/advanceFrames: the desktop
// host by wall time, the test harness exactly. Work due at the same instant runs in
// the order it was scheduled; timeouts due at a frame's instant run before that frame.
// Posted work and pollers run between steps, never inside a frame.
// Every callback is guarded: an exception is logged and the next callback runs.
class Scheduler {
public:
    static constexpr int kFrameRate = 30;
    using TaskId = std::uint64_t;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler game code uses (timers, tweens, completions). Throws if none is installed.
    static Scheduler& current();
    static bool hasCurrent();
    static void setCurrent(Scheduler* scheduler);

    std::int64_t nowUs() const { return _nowUs; }
    double nowMs() const { return static_cast<double>(_nowUs) / 1000.0; }
    // Number of frame ticks run so far.
    std::uint64_t frameCount() const { return _frames; }
    std::int64_t nextFrameTimeUs() const { return frameTimeUs(_frames + 1); }
    static std::int64_t frameTimeUs(std::uint64_t frame) {
        return static_cast<std::int64_t>(frame * 1000000ULL / kFrameRate);
    }

    // Runs fn once, ms from now (negative counts as 0).
    TaskId setTimeout(double ms, std::function<void()> fn);
    // Runs fn every ms (at least 1 ms) until cancelled.
    TaskId setInterval(double ms, std::function<void()> fn);
    void cancel(TaskId id);
    bool isPending(TaskId id) const;

    // Thread-safe: fn runs on the main thread at the next step; the wake-up is called after.
    void post(std::function<void()> fn);
    // Called from the posting thread after every post (a sleeping host wakes up).
    void setWakeUp(std::function<void()> fn);
    // A poller runs before every step (the HTTP client collects completions there); busy, when
    // given, tells whether it is waiting for something (a request on its way).
    int addPoller(std::function<void()> fn, std::function<bool()> busy = {});
    void removePoller(int handle);
    // True while posted work waits or a poller is busy.
    bool busy() const;

    // The frame tick (the runtime installs it).
    void setFrameHandler(std::function<void()> fn) { _frameHandler = std::move(fn); }

    void advanceTo(std::int64_t us);
    void advanceMs(double ms);
    // Runs until n more frame ticks have run.
    void advanceFrames(int n);
    // Time of the next timeout or frame, whichever is first (hosts sleep until then).
    std::int64_t nextDueUs() const;
    // Time of the next timeout; INT64_MAX when none is pending.
    std::int64_t nextTimeoutUs() const;
    // For a host whose frames would do nothing: moves the clock to us, or to the next timeout if
    // that comes first, counting the frames on the way without ticking them.
    void skipIdleFramesTo(std::int64_t us);

private:
    struct Task {
        std::int64_t dueUs;
        std::int64_t periodUs;  // 0 for one-shot
        std::function<void()> fn;
    };
    using Key = std::pair<std::int64_t, TaskId>;  // due time, then scheduling order

    TaskId schedule(std::int64_t delayUs, std::int64_t periodUs, std::function<void()> fn);
    void runBetweenSteps();
    bool runNextTimeoutBefore(std::int64_t limitUs);
    static void guarded(const char* what, const std::function<void()>& fn);

    std::int64_t _nowUs = 0;
    std::uint64_t _frames = 0;
    TaskId _nextId = 1;
    std::map<Key, Task> _queue;
    std::map<TaskId, Key> _keys;
    std::function<void()> _frameHandler;
    struct Poller {
        std::function<void()> poll;
        std::function<bool()> busy;
    };
    std::map<int, Poller> _pollers;
    int _nextPoller = 1;
    mutable std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;
    std::function<void()> _wakeUp;
};

}  // namespace tov
