#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "stages/StageBot.h"

namespace tov {

// Plays the hair salon as a player would, from what the screen shows: it finds the lit tool,
// takes it, carries it to where the guide or a lit pour target shows, rubs back and forth over
// a rub area, strokes through the numbered points in order, and taps the next button at the
// end.
class HairSalonBot : public StageBot {
public:
    HairSalonBot(Harness& harness, MovieClip& scene) : StageBot(harness, scene) {}

    // Plays until the next button has been tapped or `until` holds (true), or maxFrames have
    // run (false).
    bool play(int maxFrames, std::function<bool()> until = {});

    // Told when a tool comes into the hand and when it leaves it (its step is done).
    std::function<void(int tool)> onTaken;
    std::function<void(int tool)> onDone;
    // Told once the next button shows, before it is tapped.
    std::function<void()> onFinished;

    // What the screen shows.
    std::shared_ptr<MovieClip> offeredTool() const;
    int toolInHand() const;
    // Where the hand is asked to go first: the lit pour target, the rub area, the first stroke
    // point or the ornament's place; none while the screen asks for nothing.
    std::optional<Point> target() const;

    // One stroke back and forth over the rub area.
    void rubOnce();

private:
    bool act();
    std::string litPourTarget() const;

    int _rubSide = 1;
};

}  // namespace tov
