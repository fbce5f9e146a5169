#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/sound/SoundBackend.h"

struct Mix_Chunk;

namespace tov {

// The desktop backend on SDL2_mixer. Every voice gets a mixer channel of its own (more are
// allocated when all are busy), so effects overlap freely. A play of n times is one
// Mix_PlayChannel with n - 1 loops; a start offset plays a view of the decoded samples that
// begins there, so every repeat starts again from the offset. Voices that end are found by a
// scheduler poller on the main thread; no callback runs on the audio thread.
// Only one can be open at a time (SDL2_mixer has one device).
class SdlSoundBackend : public SoundBackend {
public:
    // Opens the default audio device; null (and why, in error) when there is none.
    static std::unique_ptr<SdlSoundBackend> open(Scheduler& scheduler, std::string& error);
    ~SdlSoundBackend() override;
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    std::shared_ptr<const SoundClip> load(const std::string& name, const std::string& path,
                                          std::string& error) override;
    bool start(VoiceId voice, std::shared_ptr<const SoundClip> clip, double startMs, int plays,
               double volume) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    void setVolume(VoiceId voice, double volume) override;

    // The mixer channel of a sounding voice, -1 when it has none.
    int mixerChannelOf(VoiceId voice) const;
    int allocatedChannels() const { return static_cast<int>(_owner.size()); }

private:
    struct Voice {
        int channel;  // -1 for a play of zero length, which ends at the next step
        Mix_Chunk* view;
        std::shared_ptr<const SoundClip> clip;
    };
    SdlSoundBackend(Scheduler& scheduler, int rate, int frameBytes);
    int freeChannel();
    void release(std::map<VoiceId, Voice>::iterator it);
    void poll();

    Scheduler& _scheduler;
    int _rate;
    int _frameBytes;
    int _poller;
    std::vector<VoiceId> _owner;  // per mixer channel, 0 when free
    std::map<VoiceId, Voice> _voices;
};

}  // namespace tov
