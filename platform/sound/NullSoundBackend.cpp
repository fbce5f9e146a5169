/*
 * Imitates playback by turning each voice into a timer. load reads the WAV file for its length;
 * start works out when the voice would end, books a scheduler task for that moment and keeps both
 * in _live. A voice leaves _live when its task runs or through stop or stopAll, and of these just
 * the task reports it as finished. Changes are logged in _events with the scheduler's time.
 */
#include "platform/sound/NullSoundBackend.h"

#include "platform/sound/WavFile.h"

namespace tov {
namespace {

class NullClip : public SoundClip {
public:
    NullClip(std::string name, double lengthMs) : _name(std::move(name)), _lengthMs(lengthMs) {}
    double lengthMs() const override { return _lengthMs; }
    const std::string& name() const { return _name; }

private:
    std::string _name;
    double _lengthMs;
};

}  // namespace

NullSoundBackend::~NullSoundBackend() {
    // The tasks hold a pointer to this object, so none may run after it is gone.
    for (const auto& [id, live] : _live) _scheduler.cancel(live.endTask);
}

std::shared_ptr<const SoundClip> NullSoundBackend::load(const std::string& name, const std::string& path,
                                                        std::string& error) {
    const std::optional<WavFile> wav = WavFile::read(path, error);
    if (!wav) return nullptr;
    return std::make_shared<NullClip>(name, wav->lengthMs());
}

bool NullSoundBackend::start(VoiceId id, std::shared_ptr<const SoundClip> clip, double startMs, int plays,
                             double volume) {
    // A null clip or one made by another backend fails the cast and is refused.
    const auto* nullClip = dynamic_cast<const NullClip*>(clip.get());
    if (!nullClip) return false;
    const double now = _scheduler.nowMs();
    // Each repeat also begins at startMs: a 500 ms clip started at 100 and played twice lasts (500
    // - 100) * 2 = 800 ms.
    const double totalMs = (clip->lengthMs() - startMs) * plays;
    Voice v{id, nullClip->name(), startMs, plays, volume, now, now + totalMs};
    const Scheduler::TaskId task = _scheduler.setTimeout(totalMs, [this, id] {
        const auto it = _live.find(id);
        if (it == _live.end()) return;
        // Copied because erasing destroys the entry. The voice is gone from _live before the
        // report, so a handler that asks no longer sees it as playing.
        const Voice ended = it->second.voice;
        _live.erase(it);
        record(Action::End, ended);
        reportFinished(id);
    });
    _live.emplace(id, Live{v, task});
    record(Action::Play, v);
    return true;
}

void NullSoundBackend::stop(VoiceId id) {
    const auto it = _live.find(id);
    if (it == _live.end()) return;
    _scheduler.cancel(it->second.endTask);
    const Voice stopped = it->second.voice;
    _live.erase(it);
    record(Action::Stop, stopped);
}

void NullSoundBackend::stopAll() {
    // Leaves one StopAll event for the whole set, with no Stop event per voice.
    for (const auto& [id, live] : _live) _scheduler.cancel(live.endTask);
    _live.clear();
    record({Action::StopAll, 0, "", 0, 0, 0, _scheduler.nowMs()});
}

void NullSoundBackend::setVolume(VoiceId id, double volume) {
    const auto it = _live.find(id);
    if (it == _live.end()) return;
    // Kept in the live entry so that a later Stop or End event carries the new volume.
    it->second.voice.volume = volume;
    record(Action::Volume, it->second.voice);
}

std::vector<NullSoundBackend::Voice> NullSoundBackend::playing() const {
    std::vector<Voice> out;
    // The map runs in id order, which is oldest first as long as ids rise with each start.
    for (const auto& [id, live] : _live) out.push_back(live.voice);
    return out;
}

std::vector<NullSoundBackend::Voice> NullSoundBackend::playing(const std::string& name) const {
    std::vector<Voice> out;
    for (const auto& [id, live] : _live) {
        if (live.voice.name == name) out.push_back(live.voice);
    }
    return out;
}

std::optional<NullSoundBackend::Voice> NullSoundBackend::voice(VoiceId id) const {
    const auto it = _live.find(id);
    if (it == _live.end()) return std::nullopt;
    return it->second.voice;
}

void NullSoundBackend::record(Action action, const Voice& v) {
    record({action, v.id, v.name, v.startMs, v.plays, v.volume, _scheduler.nowMs()});
}

void NullSoundBackend::record(Event event) {
    if (_events.size() == kRecordLimit) _events.pop_front();
    _events.push_back(std::move(event));
}

}  // namespace tov
