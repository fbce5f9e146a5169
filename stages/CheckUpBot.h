#pragma once
#include <functional>
#include <string>

#include "platform/core/Point.h"
#include "platform/host/Harness.h"

namespace tov {

class UIGamePage2;

// Plays the check-up as a player would, from what the screen shows: it taps the tip when it
// has grown, then works the step: short strokes to and fro over the lotion area, waiting
// through the rest, the tool onto the forehead, onto each lit listening spot until it goes,
// onto the glass, the press's tip onto the star; at the end it taps the next button. It acts
// only through the pointer and the clock.
class CheckUpBot {
public:
    static constexpr double kStroke = 10;  // a counted stroke: more than 3 and less than 15 along x

    CheckUpBot(Harness& harness, UIGamePage2& page);

    // Plays until the next button has been tapped (true) or maxFrames have run (false).
    bool play(int maxFrames);
    // Told once per step, halfway through its work, and once the next button shows.
    std::function<void(int step)> onWorking;
    std::function<void()> onFinished;

    bool tipReady() const;
    void tapTip();
    // One move of the step under way; false when it needs nothing from the pointer.
    bool work(int step);
    // Moves the pointer to a point in `steps` moves.
    void moveTo(Point to, int steps = 4);
    Point centreOf(const std::string& path) const;

private:
    bool workSpot();
    void workPress();

    Harness& _harness;
    UIGamePage2& _page;
    int _strokeSide = 1;
    int _told = 0;
};

}  // namespace tov
