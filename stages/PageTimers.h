#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Scheduler.h"

namespace tov {

class DisplayObject;

// The timeouts of one page: each runs only while its page still lives, and those still pending
// are cancelled when the timers go (with the page that owns them).
class PageTimers {
public:
    PageTimers() = default;
    ~PageTimers();
    PageTimers(const PageTimers&) = delete;
    PageTimers& operator=(const PageTimers&) = delete;

    // Runs fn ms from now unless the page is gone by then.
    Scheduler::TaskId later(const DisplayObject& page, double ms, std::function<void()> fn);
    void cancel(Scheduler::TaskId id);
    void cancelAll();

private:
    std::vector<Scheduler::TaskId> _pending;
};

}  // namespace tov
