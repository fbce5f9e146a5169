#pragma once
#include <memory>

#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SdlSoundBackend.h"
#include "platform/sound/SoundMixer.h"

namespace tov {

class Scheduler;

// The game's sounds for one run: on the sound device when asked for and there is one, else
// silently on the null backend (headless runs, or no device). The mixer is the current one for
// as long as this lives.
class SceneSound {
public:
    SceneSound(Scheduler& scheduler, bool device);
    ~SceneSound();
    SceneSound(const SceneSound&) = delete;
    SceneSound& operator=(const SceneSound&) = delete;

private:
    std::unique_ptr<SdlSoundBackend> _sdl;
    std::unique_ptr<NullSoundBackend> _null;
    std::unique_ptr<SoundMixer> _mixer;
};

}  // namespace tov
