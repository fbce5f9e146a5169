/*
 * Plays clips through SDL_mixer, one mixer channel per sounding voice. open starts the audio
 * device and builds the backend; load decodes a file into a chunk; start plays a view of that
 * chunk on a free channel. _voices maps a voice to its channel, view and clip, while _owner maps a
 * channel back to its voice, and start and release must change the two together. The end of a
 * sound is noticed by poll, which the scheduler runs, and not by a mixer callback.
 */
#include "platform/sound/SdlSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/storage/FileLimits.h"
#include "platform/storage/Files.h"

namespace tov {
namespace {

constexpr int kInitialChannels = 16;
// The mixer is global to the process, so a second backend would share its channels and close it
// under the first.
bool g_open = false;

// Owns the decoded samples. Views point into them, so each voice keeps a shared pointer to its
// clip.
class SdlClip : public SoundClip {
public:
    SdlClip(Mix_Chunk* chunk, double lengthMs) : _chunk(chunk), _lengthMs(lengthMs) {}
    ~SdlClip() override { Mix_FreeChunk(_chunk); }
    SdlClip(const SdlClip&) = delete;
    SdlClip& operator=(const SdlClip&) = delete;
    double lengthMs() const override { return _lengthMs; }
    Mix_Chunk* chunk() const { return _chunk; }

private:
    Mix_Chunk* _chunk;
    double _lengthMs;
};

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64.
int mixVolume(double volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlSoundBackend> SdlSoundBackend::open(Scheduler& scheduler, std::string& error) {
    if (g_open) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no codec; Ogg Vorbis is welcome when present
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Lengths and offsets are computed from what the mixer reports, not from what was requested.
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
    Mix_QuerySpec(&rate, &format, &channels);
    g_open = true;
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels;
    return std::unique_ptr<SdlSoundBackend>(new SdlSoundBackend(scheduler, rate, frameBytes));
}

SdlSoundBackend::SdlSoundBackend(Scheduler& scheduler, int rate, int frameBytes)
    : _scheduler(scheduler), _rate(rate), _frameBytes(frameBytes) {
    // In _owner, 0 marks a free channel, so a voice id must not be 0.
    _owner.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    _poller = _scheduler.addPoller([this] { poll(); }, [this] { return !_voices.empty(); });
}

SdlSoundBackend::~SdlSoundBackend() {
    _scheduler.removePoller(_poller);
    // Channels are halted and views freed while the mixer is still open.
    stopAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

std::shared_ptr<const SoundClip> SdlSoundBackend::load(const std::string&, const std::string& path,
                                                       std::string& error) {
    // Read here rather than by the mixer, which would wait on a FIFO and read any size.
    std::error_code readError;
    const auto bytes = Files::readAll(path, readError, FileLimits::kSound);
    if (!bytes) {
        error = "cannot read " + path + ": " + readError.message();
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    // The mixer has converted the chunk to the output format, so its byte count matches
    // _frameBytes: 176400 bytes at 4 per frame and 44100 Hz are 1000 ms.
    const double frames = static_cast<double>(chunk->alen) / _frameBytes;
    return std::make_shared<SdlClip>(chunk, frames * 1000.0 / _rate);
}

bool SdlSoundBackend::start(VoiceId voice, std::shared_ptr<const SoundClip> clip, double startMs, int plays,
                            double volume) {
    const auto* sdlClip = dynamic_cast<const SdlClip*>(clip.get());
    if (!sdlClip) return false;
    Mix_Chunk* whole = sdlClip->chunk();
    // Rounded down to a whole frame, since an offset inside a frame would swap or garble channels.
    // 100 ms at 44100 Hz is 4410 frames, or 17640 bytes.
    const Uint32 offset =
        static_cast<Uint32>(std::floor(startMs * _rate / 1000.0)) * static_cast<Uint32>(_frameBytes);
    // Nothing is left to play, so the voice gets no channel (-1) and its end is reported from a
    // posted task. If it is stopped before that, the lookup finds nothing and no report is made.
    if (offset >= whole->alen) {
        _voices.emplace(voice, Voice{-1, nullptr, std::move(clip)});
        _scheduler.post([this, voice] {
            const auto it = _voices.find(voice);
            if (it == _voices.end()) return;
            _voices.erase(it);
            reportFinished(voice);
        });
        return true;
    }
    // The view borrows the clip's samples without copying; freeing it leaves them alone.
    Mix_Chunk* view = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
    const int channel = view ? freeChannel() : -1;
    if (channel < 0) {
        Mix_FreeChunk(view);
        return false;
    }
    Mix_Volume(channel, mixVolume(volume));
    // The mixer counts repeats after the first pass, hence plays - 1.
    if (Mix_PlayChannel(channel, view, plays - 1) < 0) {
        Mix_FreeChunk(view);
        return false;
    }
    _owner[static_cast<std::size_t>(channel)] = voice;
    _voices.emplace(voice, Voice{channel, view, std::move(clip)});
    return true;
}

// Does not reserve the channel: start does so by writing _owner. When all are taken the count is
// doubled, so 16 become 32 and channel 16 is returned; -1 means the mixer gave no more.
int SdlSoundBackend::freeChannel() {
    for (std::size_t i = 0; i < _owner.size(); ++i) {
        if (_owner[i] == 0) return static_cast<int>(i);
    }
    const int first = static_cast<int>(_owner.size());
    _owner.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)), 0);
    return static_cast<int>(_owner.size()) > first ? first : -1;
}

void SdlSoundBackend::release(std::map<VoiceId, Voice>::iterator it) {
    const Voice& v = it->second;
    if (v.channel >= 0) {
        // Halted before the view is freed, because the mixer may still be reading from it.
        Mix_HaltChannel(v.channel);
        _owner[static_cast<std::size_t>(v.channel)] = 0;
    }
    if (v.view) Mix_FreeChunk(v.view);
    _voices.erase(it);
}

void SdlSoundBackend::stop(VoiceId voice) {
    const auto it = _voices.find(voice);
    if (it != _voices.end()) release(it);
}

void SdlSoundBackend::stopAll() {
    while (!_voices.empty()) release(_voices.begin());
}

void SdlSoundBackend::setVolume(VoiceId voice, double volume) {
    const auto it = _voices.find(voice);
    // A voice without a channel must be skipped: the mixer takes -1 to mean every channel.
    if (it != _voices.end() && it->second.channel >= 0) Mix_Volume(it->second.channel, mixVolume(volume));
}

int SdlSoundBackend::mixerChannelOf(VoiceId voice) const {
    const auto it = _voices.find(voice);
    return it == _voices.end() ? -1 : it->second.channel;
}

void SdlSoundBackend::poll() {
    // Collected first, because release erases from the map being walked.
    std::vector<VoiceId> ended;
    for (const auto& [voice, v] : _voices) {
        if (v.channel >= 0 && Mix_Playing(v.channel) == 0) ended.push_back(voice);
    }
    // Completion handlers may start or stop voices, so each is looked up again.
    for (VoiceId voice : ended) {
        const auto it = _voices.find(voice);
        if (it == _voices.end()) continue;
        // Released before the report, so a handler that starts a new sound can reuse the channel.
        release(it);
        reportFinished(voice);
    }
}

}  // namespace tov
