#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SdlSoundBackend.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/WavFile.h"

namespace tov {
namespace {

const std::string kManifest = std::string(TOV_SOURCE_DIR) + "/assets/sounds/manifest.json";

// One effect start and stop on the main thread while 20 other channels play: the cost the
// game pays per button press. tidy runs after each.
void playAndStopAClick(SoundBackend& backend, Scheduler& scheduler, benchmark::State& state,
                       const std::function<void()>& tidy) {
    SoundMixer mixer(backend, SoundLibrary::load(kManifest), scheduler);
    SoundMixer::setCurrent(&mixer);
    std::vector<SoundChannel> background;
    for (int i = 0; i < 20; ++i) background.push_back(Sound("HeartSound").play(0, 1000));
    for (auto _ : state) {
        Sound("ClickSound").play().stop();
        tidy();
    }
    SoundMixer::setCurrent(nullptr);
}

// Without a device; the record is emptied each time so that it does not grow.
void BM_Sound_PlayStopNull(benchmark::State& state) {
    Log::setEchoToStderr(false);
    Scheduler scheduler;
    NullSoundBackend backend(scheduler);
    playAndStopAClick(backend, scheduler, state, [&backend] { backend.clearEvents(); });
}
BENCHMARK(BM_Sound_PlayStopNull);

// SDL2_mixer on the dummy audio driver; null (and the benchmark skipped) without it.
std::unique_ptr<SdlSoundBackend> openDummyDevice(Scheduler& scheduler, benchmark::State& state) {
    Log::setEchoToStderr(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = SdlSoundBackend::open(scheduler, error);
    if (!backend) state.SkipWithError(error.c_str());
    return backend;
}

// On SDL2_mixer: Mix_PlayChannel on a view of the decoded samples, then Mix_HaltChannel.
void BM_Sound_PlayStopSdl(benchmark::State& state) {
    Scheduler scheduler;
    if (auto backend = openDummyDevice(scheduler, state))
        playAndStopAClick(*backend, scheduler, state, [] {});
}
BENCHMARK(BM_Sound_PlayStopSdl);

// Decoding every asset through SDL2_mixer (converted to the device's 44.1 kHz stereo), as at
// start-up; the counter gives the memory the decoded sounds hold.
void BM_Sound_LoadAllSdl(benchmark::State& state) {
    Scheduler scheduler;
    auto backend = openDummyDevice(scheduler, state);
    if (!backend) return;
    const SoundLibrary library = SoundLibrary::load(kManifest);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    double totalMs = 0;
    std::string error;
    for (auto _ : state) {
        totalMs = 0;
        for (const std::string& name : library.names()) {
            const auto clip = backend->load(name, library.find(name)->path, error);
            totalMs += clip ? clip->lengthMs() : 0;
        }
    }
    const double bytesPerMs = rate / 1000.0 * channels * SDL_AUDIO_BITSIZE(format) / 8;
    state.counters["decodedMB"] = totalMs * bytesPerMs / 1e6;
}
BENCHMARK(BM_Sound_LoadAllSdl)->Unit(benchmark::kMillisecond);

// Our own reader on the longest asset, from memory (the null backend's load).
void BM_Sound_DecodeWav(benchmark::State& state) {
    std::ifstream in(std::string(TOV_SOURCE_DIR) + "/assets/sounds/SleepSound.wav", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(WavFile::parse(bytes, error));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Sound_DecodeWav)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tov
