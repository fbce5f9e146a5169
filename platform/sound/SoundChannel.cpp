/*
 * Passes calls on a play's shared state to its mixer while the state's mixer pointer is set; that
 * pointer is what counts as playing. Once the mixer clears it, volume and position come from the
 * state alone.
 */
#include "platform/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/SoundMixer.h"

namespace tov {
namespace {
// Lives for the whole program because soundName returns a reference.
const std::string kNoName;
}

void SoundChannel::stop() {
    if (_state && _state->mixer) _state->mixer->stopChannel(*_state);
}

bool SoundChannel::isPlaying() const {
    return _state && _state->mixer;
}

double SoundChannel::volume() const {
    return _state ? _state->volume : 1.0;
}

void SoundChannel::setVolume(double volume) {
    if (!_state) return;
    _state->volume = SoundMixer::clampVolume(volume);
    if (_state->mixer) _state->mixer->applyVolume(*_state);
}

double SoundChannel::position() const {
    if (!_state) return 0;
    return _state->mixer ? _state->mixer->positionOf(*_state) : _state->frozenPositionMs;
}

const std::string& SoundChannel::soundName() const {
    return _state ? _state->name : kNoName;
}

void SoundChannel::setOnComplete(std::function<void()> handler) {
    if (_state) _state->onComplete = std::move(handler);
}

}  // namespace tov
