#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/sound/SoundBackend.h"

namespace tov {

// The backend of headless runs: no device, but every file is decoded (WAV) and every voice
// runs on the scheduler's clock, so a 500 ms sound played once ends 500 ms of scheduler time
// later. It records what was played, stopped and at what volume; tests assert on the record,
// which keeps the latest kRecordLimit events (a long headless run plays sounds for ever).
class NullSoundBackend : public SoundBackend {
public:
    static constexpr std::size_t kRecordLimit = 10000;

    enum class Action { Play, Stop, StopAll, Volume, End };
    struct Event {
        Action action;
        VoiceId voice;  // 0 for StopAll
        std::string name;
        double startMs = 0;
        int plays = 0;
        double volume = 0;
        double atMs = 0;  // scheduler time
    };
    struct Voice {
        VoiceId id;
        std::string name;
        double startMs;
        int plays;
        double volume;
        double startedAtMs;
        double endsAtMs;
    };

    explicit NullSoundBackend(Scheduler& scheduler) : _scheduler(scheduler) {}
    ~NullSoundBackend() override;

    std::shared_ptr<const SoundClip> load(const std::string& name, const std::string& path,
                                          std::string& error) override;
    bool start(VoiceId voice, std::shared_ptr<const SoundClip> clip, double startMs, int plays,
               double volume) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    void setVolume(VoiceId voice, double volume) override;

    const std::deque<Event>& events() const { return _events; }
    void clearEvents() { _events.clear(); }
    // The voices sounding now, oldest first.
    std::vector<Voice> playing() const;
    std::vector<Voice> playing(const std::string& name) const;
    std::optional<Voice> voice(VoiceId id) const;

private:
    struct Live {
        Voice voice;
        Scheduler::TaskId endTask;
    };
    void record(Action action, const Voice& v);
    void record(Event event);

    Scheduler& _scheduler;
    std::map<VoiceId, Live> _live;
    std::deque<Event> _events;
};

}  // namespace tov
