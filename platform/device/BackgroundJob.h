#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace tov {

// Runs one blocking piece of work (a desktop dialog, a print submission) off the main thread.
// The work returns what is to happen next; that runs on the main thread, posted to the scheduler
// that was current at start, unless this object is gone by then. The destructor waits for the work.
class BackgroundJob {
public:
    using Work = std::function<std::function<void()>()>;

    BackgroundJob() = default;
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // False (and nothing starts) while earlier work is still running.
    bool start(Work work);
    bool running() const { return _running; }
    // Blocks until the work is done; its continuation is then posted, not yet run.
    void wait();

private:
    std::thread _thread;
    std::atomic<bool> _running{false};
    std::shared_ptr<char> _token = std::make_shared<char>();
};

}  // namespace tov
