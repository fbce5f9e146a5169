#pragma once
#include <string>

#include "platform/core/Scheduler.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

// A pour target of the salon (liq01 to liq03: SalonPourTarget1 to 3). Frame 1 idle (stops),
// 2 lit, from 3 the pour animation: mid-pour it asks the scene for the dress-up sound; at the
// end of the pour it chooses the scene's next tool, returns the pouring tool's button to its
// frame 1 and offers the next tool 0.8 s later; then it stops. The first target goes on with
// fill levels that the next step steps through.
class SalonPourTarget : public MovieClip {
public:
    struct Plan {
        int soundFrame;
        int doneFrame;
        int restFrame;
        int nextTool;
        int pouringTool;
        int levelsEnd;  // 0: no fill levels
    };

    explicit SalonPourTarget(const LinkedSymbol& symbol);
    ~SalonPourTarget() override;

    static const Plan* planOf(const std::string& linkage);
    static constexpr double kOfferDelayMs = 800;

private:
    void pourDone(const Plan& plan);

    Scheduler::TaskId _offer = 0;
};

}  // namespace tov
