/*
 * Keeps the live plays by voice id and turns requests into backend calls. play finds the clip
 * through the cache, starts a voice and enters its state in _live; the play leaves by stopChannel,
 * stopAll, a backend report to finished, or the mixer's destruction. Each way out freezes the
 * position and clears the state's mixer pointer, so channels may outlive the mixer. Positions are
 * computed from the scheduler's clock, not asked of the backend.
 */
#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/ServiceSlot.h"

namespace tov {
namespace {
constinit ServiceSlot<SoundMixer> g_slot("sound mixer");
}

SoundMixer::SoundMixer(SoundBackend& backend, SoundLibrary library, Scheduler& scheduler)
    : _backend(backend), _library(std::move(library)), _scheduler(scheduler) {
    _backend.setFinishedHandler([this](SoundBackend::VoiceId voice) { finished(voice); });
}

SoundMixer::~SoundMixer() {
    // Cleared first, so that a voice ending during the teardown is not reported into this object.
    _backend.setFinishedHandler(nullptr);
    for (auto& [voice, state] : _live) {
        _backend.stop(voice);
        release(*state, positionOf(*state));
    }
    g_slot.leave(this);
}

SoundMixer& SoundMixer::current() {
    return g_slot.current();
}

bool SoundMixer::hasCurrent() {
    return g_slot.installed();
}

void SoundMixer::setCurrent(SoundMixer* mixer) {
    g_slot.install(mixer);
}

double SoundMixer::clampVolume(double volume) {
    // NaN is tested first because clamp would return it unchanged.
    return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
}

void SoundMixer::setVolume(double volume) {
    _volume = clampVolume(volume);
    for (const auto& [voice, state] : _live) applyVolume(*state);
}

void SoundMixer::stopAll() {
    _backend.stopAll();
    for (auto& [voice, state] : _live) release(*state, positionOf(*state));
    _live.clear();
}

std::shared_ptr<const SoundClip> SoundMixer::clip(const std::string& name) {
    if (const auto it = _clips.find(name); it != _clips.end()) return it->second;
    std::shared_ptr<const SoundClip> decoded;
    if (const SoundLibrary::Entry* entry = _library.find(name)) {
        std::string error;
        decoded = _backend.load(name, entry->path, error);
        if (!decoded) Log::write("[Sound] cannot load \"" + name + "\" from " + entry->path + ": " + error);
    } else {
        Log::write("[Sound] no sound asset named \"" + name + "\"");
    }
    // A null is cached too, so a failed name is neither retried nor logged again.
    _clips.emplace(name, decoded);
    return decoded;
}

SoundChannel SoundMixer::play(const std::string& name, double startMs, int loops) {
    auto state = std::make_shared<State>();
    state->name = name;
    const std::shared_ptr<const SoundClip> decoded = clip(name);
    if (!decoded) return SoundChannel(state);
    state->lengthMs = decoded->lengthMs();
    state->startMs = std::isnan(startMs) ? 0.0 : std::clamp(startMs, 0.0, state->lengthMs);
    state->plays = std::max(loops, 1);
    state->frozenPositionMs = state->startMs;
    const SoundBackend::VoiceId voice = _nextVoice++;
    if (!_backend.start(voice, decoded, state->startMs, state->plays, _volume * state->volume)) {
        Log::write("[Sound] cannot play \"" + name + "\"");
        return SoundChannel(state);
    }
    // Set only after the start succeeded; a channel returned earlier has no mixer and so counts as
    // not playing.
    state->mixer = this;
    state->voice = voice;
    state->startedUs = _scheduler.nowUs();
    _live.emplace(voice, state);
    return SoundChannel(state);
}

void SoundMixer::stopChannel(State& state) {
    const auto it = _live.find(state.voice);
    if (it == _live.end()) return;
    const std::shared_ptr<State> keep = it->second;
    // Erased before the backend stops the voice, so a finish reported meanwhile finds no entry and
    // runs no handler.
    _live.erase(it);
    _backend.stop(state.voice);
    release(state, positionOf(state));
}

void SoundMixer::applyVolume(const State& state) {
    _backend.setVolume(state.voice, _volume * state.volume);
}

double SoundMixer::positionOf(const State& state) const {
    if (!state.mixer) return state.frozenPositionMs;
    const double span = state.lengthMs - state.startMs;
    const double elapsed = static_cast<double>(_scheduler.nowUs() - state.startedUs) / 1000.0;
    // A play that starts at the very end has no span, and fmod by zero would give NaN.
    if (span <= 0) return state.startMs;
    // With start 200, length 1000 and 3 plays the span is 800: 1700 ms in gives 200 + 100 = 300,
    // and from 2400 ms on the position is 1000.
    if (elapsed >= span * state.plays) return state.lengthMs;
    return state.startMs + std::fmod(elapsed, span);
}

void SoundMixer::finished(SoundBackend::VoiceId voice) {
    const auto it = _live.find(voice);
    if (it == _live.end()) return;
    const std::shared_ptr<State> state = it->second;
    _live.erase(it);
    // Released before the handler runs, so the handler sees a stopped channel.
    release(*state, state->lengthMs);
    if (!state->onComplete) return;
    // A copy, since the handler may call setOnComplete on this channel and so replace the function
    // that is running.
    const auto handler = state->onComplete;
    try {
        handler();
    } catch (const std::exception& e) {
        Log::write(std::string("[Sound] completion handler of \"") + state->name + "\" failed: " + e.what());
    } catch (...) {
        Log::write("[Sound] completion handler of \"" + state->name + "\" failed");
    }
}

void SoundMixer::release(State& state, double positionMs) {
    state.frozenPositionMs = positionMs;
    state.mixer = nullptr;
}

}  // namespace tov
