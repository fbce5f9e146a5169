/*
 * Forwards a named sound to whichever mixer is installed at the moment of the call; only the name
 * is stored, so the mixer may change between calls. Without one, play returns an empty channel.
 */
#include "platform/sound/Sound.h"

#include "platform/core/Log.h"
#include "platform/sound/SoundMixer.h"

namespace tov {
namespace {

SoundMixer* installedMixer(const std::string& name) {
    if (SoundMixer::hasCurrent()) return &SoundMixer::current();
    Log::write("[Sound] no sound mixer installed; \"" + name + "\" stays silent");
    return nullptr;
}

}  // namespace

Sound::Sound(std::string name) : _name(std::move(name)) {
    // Decodes ahead of time; the mixer caches the result, so the first play need not load it.
    if (SoundMixer* mixer = installedMixer(_name)) mixer->clip(_name);
}

bool Sound::isLoaded() const {
    return SoundMixer::hasCurrent() && SoundMixer::current().clip(_name) != nullptr;
}

double Sound::length() const {
    const auto clip = SoundMixer::hasCurrent() ? SoundMixer::current().clip(_name) : nullptr;
    return clip ? clip->lengthMs() : 0.0;
}

SoundChannel Sound::play(double startMs, int loops) const {
    SoundMixer* mixer = installedMixer(_name);
    return mixer ? mixer->play(_name, startMs, loops) : SoundChannel();
}

}  // namespace tov
