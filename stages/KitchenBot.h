#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "stages/StageBot.h"

namespace tov {

// Plays the kitchen as a player would, from what the screen shows: it takes whatever is offered
// (it shows the hand cursor, full size), taps a point the guide shows, carries the thing in hand
// to the guide's target, cuts through the numbered points in order, stirs back and forth over
// the stirring guide, and taps the next button at the end.
class KitchenBot : public StageBot {
public:
    KitchenBot(Harness& harness, MovieClip& scene) : StageBot(harness, scene) {}

    // Plays until the next button has been tapped or `until` holds (true), or maxFrames have
    // run (false).
    bool play(int maxFrames, std::function<bool()> until = {});

    // Told with dragMc's frame when something comes into the hand and when the hand is empty
    // again; told with the point's name when a point is tapped.
    std::function<void(int held)> onTaken;
    std::function<void(int held)> onDone;
    std::function<void(const std::string& point)> onTapped;
    // Told once the next button shows, before it is tapped.
    std::function<void()> onFinished;

    // What the screen shows.
    std::shared_ptr<MovieClip> offered() const;
    // The guide's tap point on show ("hit11" to "hit14"); empty when there is none.
    std::string tapPoint() const;
    // dragMc's frame: 1 with an empty hand.
    int held() const;
    // Where the hand is asked to go first; none while the screen asks for nothing.
    std::optional<Point> target() const;

    // One move of the spoon across the stirring guide.
    void stirOnce();

private:
    bool act();

    int _stirSide = 1;
};

}  // namespace tov
