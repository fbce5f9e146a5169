#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sound/SoundClip.h"

namespace tov {

// What actually makes the sound: a device mixer, or a recorder for headless runs.
// The SoundMixer above it keeps the channels' state; a backend only starts, stops and
// sets the volume of voices, and reports the voices that end by themselves.
class SoundBackend {
public:
    using VoiceId = std::uint64_t;
    using FinishedHandler = std::function<void(VoiceId)>;

    virtual ~SoundBackend() = default;

    // Decodes the file at path for the asset called name. On failure returns null and says why.
    virtual std::shared_ptr<const SoundClip> load(const std::string& name, const std::string& path,
                                                  std::string& error) = 0;
    // Plays clip from startMs (0 <= startMs <= length), `plays` times in a row (at least 1),
    // at volume (0..1, already combined with the global volume). False when it cannot.
    virtual bool start(VoiceId voice, std::shared_ptr<const SoundClip> clip, double startMs, int plays,
                       double volume) = 0;
    // Silences one voice; it is not reported as finished. Unknown voices are ignored.
    virtual void stop(VoiceId voice) = 0;
    virtual void stopAll() = 0;
    virtual void setVolume(VoiceId voice, double volume) = 0;

    // The handler runs on the main thread (from a scheduler step) once per voice that
    // reaches its end.
    void setFinishedHandler(FinishedHandler handler) { _finished = std::move(handler); }

protected:
    void reportFinished(VoiceId voice) {
        if (_finished) _finished(voice);
    }

private:
    FinishedHandler _finished;
};

}  // namespace tov
