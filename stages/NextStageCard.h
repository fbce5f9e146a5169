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
    using Handover = StageHandover;

    NextStageCard();

    void work(const std::string& label, int frame, int stage) override;
    EventDispatcher& events() override { return *this; }
    // What the stage map does once its cover has slid away: dispatches FULL_OUT.
    void uncover();
    const std::vector<Handover>& handovers() const override { return _handovers; }

private:
    std::vector<Handover> _handovers;
    std::shared_ptr<TextField> _title;
};

}  // namespace tov
