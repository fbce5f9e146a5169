#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sound/SoundBackend.h"

namespace tov {

class SoundMixer;

// One play of a sound, returned by Sound::play. A handle: copies refer to the same play,
// and the sound goes on when every copy is gone. A default-constructed channel holds no
// sound, and a play that could not start (missing asset) gives a silent channel; on both,
// every operation is harmless.
class SoundChannel {
public:
    SoundChannel() = default;

    // Silences this play for good; its completion handler will not run.
    void stop();
    bool isPlaying() const;
    // The play's own volume, 0..1; what is heard is this times the mixer's volume.
    double volume() const;
    // Clamped to 0..1 (a value that is not a number counts as 0). Also kept on a stopped
    // channel, where it is silent.
    void setVolume(double volume);
    // Milliseconds into the sound: from the start offset, back to it on every repeat; frozen
    // when the play stops or ends (at the sound's length when it ended by itself).
    double position() const;
    // The asset name, "" for a channel that holds no sound.
    const std::string& soundName() const;
    // Runs once when the play reaches its end by itself (not after stop or a global stop).
    void setOnComplete(std::function<void()> handler);

    bool holdsSound() const { return _state != nullptr; }
    friend bool operator==(const SoundChannel& a, const SoundChannel& b) { return a._state == b._state; }

private:
    friend class SoundMixer;
    struct State {
        SoundMixer* mixer = nullptr;  // set while the play sounds
        SoundBackend::VoiceId voice = 0;
        std::string name;
        double volume = 1.0;
        double startMs = 0;
        double lengthMs = 0;
        int plays = 1;
        std::int64_t startedUs = 0;
        double frozenPositionMs = 0;
        std::function<void()> onComplete;
    };
    explicit SoundChannel(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};

}  // namespace tov
