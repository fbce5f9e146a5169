#include "stages/StageSounds.h"

namespace tov {

StageSounds::StageSounds(std::function<bool()> soundOn) : _soundOn(std::move(soundOn)) {}

void StageSounds::effect(const Sound& sound) {
    if (_soundOn && _soundOn()) btnsoundChannel = sound.play();
}

void StageSounds::loop(const Sound& sound, SoundChannel& channel) {
    if (!_soundOn || !_soundOn()) return;
    // A loop started twice on one channel would leave the first one sounding for good.
    channel.stop();
    channel = sound.play(0, kLoopRepeats);
}

void StageSounds::teapoursound() {
    if (!_soundOn || !_soundOn()) return;
    teasoundChannel.stop();
    teasoundChannel = _teapour.play();
}

void StageSounds::stopLoops() {
    for (SoundChannel* channel :
         {&timesoundChannel, &teasoundChannel, &watersoundChannel, &showersoundChannel, &dryersoundChannel})
        channel->stop();
}

}  // namespace tov
