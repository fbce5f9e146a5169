#pragma once
#include <string>

#include "platform/sound/SoundChannel.h"

namespace tov {

// A sound asset found by its name in the installed mixer's library. Making one is cheap
// (the decoded asset is shared); each play gives a new channel.
class Sound {
public:
    // A name that names no asset is logged (once per name) and gives a sound that plays
    // silent channels.
    explicit Sound(std::string name);

    const std::string& name() const { return _name; }
    bool isLoaded() const;
    // Length in milliseconds, 0 when the asset is missing.
    double length() const;
    // Plays from startMs (clamped to the sound), `loops` times in a row (0 and 1 both play
    // it once); each repeat starts again from startMs.
    SoundChannel play(double startMs = 0, int loops = 0) const;

private:
    std::string _name;
};

}  // namespace tov
