#pragma once
#include <string>
#include <vector>

namespace tov {

class EventDispatcher;

// One hand-over: the arguments of a work() call.
struct StageHandover {
    std::string label;
    int frame = 0;
    int stage = 0;
    bool operator==(const StageHandover&) const = default;
};

// The stage map and curtain as the stages see it: every hand-over to the next screen is one
// call of work(label, frame, stage number); its events (TranstionEvent) are dispatched on
// events(). handovers() lists the calls made so far, oldest first (what a bot checks).
class StageTransition {
public:
    virtual ~StageTransition() = default;
    virtual void work(const std::string& label, int frame, int stage) = 0;
    virtual EventDispatcher& events() = 0;
    virtual const std::vector<StageHandover>& handovers() const = 0;
    // A hand-over work(label, frame, stage) will come soon (a stage shows its way on): what it
    // shows may be got ready.
    virtual void comingSoon(int /*frame*/, int /*stage*/) {}
    // `work("cooking", 2, 2)` for the last hand-over, "" when there was none.
    std::string lastCall() const;
};

}  // namespace tov
