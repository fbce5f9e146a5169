#pragma once
#include <string>

namespace tov {

// The stage map and curtain as the stages see it: every hand-over to the next screen is one
// call of work(label, frame, stage number).
class StageTransition {
public:
    virtual ~StageTransition() = default;
    virtual void work(const std::string& label, int frame, int stage) = 0;
};

}  // namespace tov
