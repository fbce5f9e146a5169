/*
 * Runs one piece of work on its own thread and posts what it returns, or its failure, back to the
 * scheduler.
 */
#include "platform/device/BackgroundJob.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace tov {

BackgroundJob::~BackgroundJob() {
    wait();
}

bool BackgroundJob::start(Work work) {
    if (_running) return false;
    // The flag may already be false while the finished thread is still joinable, and assigning
    // over a joinable std::thread terminates the process.
    wait();
    Scheduler& scheduler = Scheduler::current();
    std::weak_ptr<char> token = _token;
    _running = true;
    _thread = std::thread([this, &scheduler, token, work = std::move(work)] {
        std::function<void()> next;
        std::string failure;
        try {
            next = work();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown error";
        }
        // Logging waits for the main thread: log sinks are not made for other threads.
        scheduler.post([token, next = std::move(next), failure] {
            // An expired token means the job object is gone, so both the log line and the
            // continuation are dropped.
            if (!token.lock()) return;
            if (!failure.empty()) Log::write("[Platform] background work failed: " + failure);
            if (next) next();
        });
        _running = false;
    });
    return true;
}

void BackgroundJob::wait() {
    if (_thread.joinable()) _thread.join();
}

}  // namespace tov
