/*
 * Picks a sound backend, builds a mixer on it and makes that mixer the current one until
 * destruction.
 */
#include "app/SceneSound.h"

#include <cstdio>
#include <string>

#include "platform/library/AssetPaths.h"

namespace tov {

SceneSound::SceneSound(Scheduler& scheduler, bool device) {
    std::string error;
    if (device) _sdl = SdlSoundBackend::open(scheduler, error);
    if (device && !_sdl) std::fprintf(stderr, "tovaleen: no sound: %s\n", error.c_str());
    if (!_sdl) _null = std::make_unique<NullSoundBackend>(scheduler);
    SoundBackend& backend = _sdl ? static_cast<SoundBackend&>(*_sdl) : *_null;
    _mixer = std::make_unique<SoundMixer>(
        backend, SoundLibrary::load(AssetPaths::game().soundManifest.string()), scheduler);
    SoundMixer::setCurrent(_mixer.get());
}

SceneSound::~SceneSound() {
    // Cleared before the members are destroyed, so the current mixer is not left pointing at a
    // dead one.
    SoundMixer::setCurrent(nullptr);
}

}  // namespace tov
