#pragma once
#include <string>

#include "platform/core/MovieClip.h"
#include "platform/host/Harness.h"

namespace tov {

class UIShowPage;

// Plays the dress-up and show pages through the pointer and the clock, finding buttons by
// instance name.
class DressUpBot {
public:
    static constexpr int kSettleFrames = 8;

    explicit DressUpBot(Harness& harness) : _harness(harness) {}

    // Moves the pointer onto the visible descendant at path and taps it; false when there is none.
    bool tap(const MovieClip& within, const std::string& path);
    // Moves the pointer off every button.
    void rest();
    // Opens category n and taps option p_<n>_<picture>.
    bool dress(const MovieClip& page, int category, int picture);
    // Lets the show page slide in, then saves; true when the save succeeded.
    bool slideInAndSave(UIShowPage& page, const std::string& screenshots, bool& written);
    // Taps print and waits for the job's answer; true when it printed.
    bool print(UIShowPage& page);

private:
    // Waits until a press at the point reaches the target (an ad may cover the screen a while).
    bool uncovered(const DisplayObject& target, Point at);

    Harness& _harness;
};

}  // namespace tov
