#pragma once
#include <string>

namespace tov {

class EventDispatcher;

// The stage map and curtain as the stages see it: every hand-over to the next screen is one
// call of work(label, frame, stage number); its events (TranstionEvent) are dispatched on
// events().
class StageTransition {
public:
    virtual ~StageTransition() = default;
    virtual void work(const std::string& label, int frame, int stage) = 0;
    virtual EventDispatcher& events() = 0;
};

}  // namespace tov
