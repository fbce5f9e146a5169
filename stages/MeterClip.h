#pragma once
#include <set>
#include <string>

#include "platform/library/LinkageRegistry.h"

namespace tov {

// A meter that its stage steps one frame per counted move (SalonMeter, LongMeter). It rests on
// frame 1; on entering a sound frame it asks the scene two levels up for the spray sound; on
// entering its last frame it stops and sends its parent (the bar panel) back to frame 1, which
// the stage takes as the end of the meter.
class MeterClip : public MovieClip {
public:
    struct Plan {
        std::set<int> soundFrames;
        int lastFrame;
    };

    explicit MeterClip(const LinkedSymbol& symbol);

    // The plan of a meter's linkage name, or null.
    static const Plan* planOf(const std::string& linkage);

private:
    void enterSoundFrame();
    void enterLastFrame();
};

}  // namespace tov
