#pragma once
#include "platform/library/LinkageRegistry.h"

namespace tov {

// The salon's bar panel (barMc1). Frame 1 is its hidden state: entering it stops the clip and
// the scene's loop sounds. Frame 2 shows the meter `bar`, from the meter's frame 1 each time.
class SalonProgressBar : public MovieClip {
public:
    explicit SalonProgressBar(const LinkedSymbol& symbol);

private:
    void enterHidden();
    void enterShown();
};

}  // namespace tov
