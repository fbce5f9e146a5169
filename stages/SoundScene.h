#pragma once
#include "stages/StageSounds.h"

namespace tov {

// A stage scene with its own sound operations and channels, which its prop clips reach: the
// meters ask for the spray sound, the bar panel stops the loops.
class SoundScene {
public:
    virtual ~SoundScene() = default;
    virtual StageSounds& sounds() = 0;
};

}  // namespace tov
