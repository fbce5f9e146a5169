#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/Scheduler.h"
#include "platform/sound/SoundBackend.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundLibrary.h"

namespace tov {

// The global sound output: finds assets by name in its library, decodes each once, keeps
// every playing channel, and owns the global volume and the global stop. One mixer per
// backend; the backend and the scheduler must outlive it. Everything runs on the main thread.
class SoundMixer {
public:
    SoundMixer(SoundBackend& backend, SoundLibrary library, Scheduler& scheduler);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // The mixer Sound uses. Throws if none is installed.
    static SoundMixer& current();
    static bool hasCurrent();
    static void setCurrent(SoundMixer* mixer);

    // Global volume, 0..1, applied on top of every channel's own volume.
    double volume() const { return _volume; }
    void setVolume(double volume);
    // Silences every channel. The channels stay valid (stopped) and their completion
    // handlers do not run.
    void stopAll();

    const SoundLibrary& library() const { return _library; }
    // The decoded asset, or null when the name names no asset or its file cannot be decoded
    // (logged once per name).
    std::shared_ptr<const SoundClip> clip(const std::string& name);
    std::size_t playingCount() const { return _live.size(); }

    // 0..1; a value that is not a number counts as 0.
    static double clampVolume(double volume);

private:
    friend class Sound;
    friend class SoundChannel;
    using State = SoundChannel::State;

    SoundChannel play(const std::string& name, double startMs, int loops);
    void stopChannel(State& state);
    void applyVolume(const State& state);
    double positionOf(const State& state) const;
    void finished(SoundBackend::VoiceId voice);
    // Detaches a state from its voice, freezing its position.
    void release(State& state, double positionMs);

    SoundBackend& _backend;
    SoundLibrary _library;
    Scheduler& _scheduler;
    double _volume = 1.0;
    SoundBackend::VoiceId _nextVoice = 1;
    std::map<SoundBackend::VoiceId, std::shared_ptr<State>> _live;
    std::map<std::string, std::shared_ptr<const SoundClip>> _clips;
};

}  // namespace tov
