#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MovieClip.h"
#include "platform/render/TextField.h"
#include "stages/StageTransition.h"

namespace tov {

// A plain stand-in for the stage map: work() records the hand-over and covers the screen
// with a card that names the next stage.
class NextStageCard : public MovieClip, public StageTransition {
public:
    struct Handover {
        std::string label;
        int frame = 0;
        int stage = 0;
        bool operator==(const Handover&) const = default;
    };

    NextStageCard();

    void work(const std::string& label, int frame, int stage) override;
    EventDispatcher& events() override { return *this; }
    // What the stage map does once its cover has slid away: dispatches FULL_OUT.
    void uncover();
    const std::vector<Handover>& handovers() const { return _handovers; }
    // `work("cooking", 2, 2)` for the last hand-over, "" when there was none.
    std::string lastCall() const;

private:
    std::vector<Handover> _handovers;
    std::shared_ptr<TextField> _title;
};

}  // namespace tov
