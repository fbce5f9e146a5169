// Feeds arbitrary bytes to the WAV reader. Whatever it accepts must be consistent and must
// survive a write and a second read unchanged in shape.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/sound/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto wav = tov::WavFile::parse(std::span<const std::uint8_t>(data, size), error);
    if (!wav) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (wav->channels < 1 || wav->sampleRate < 1 ||
        wav->samples.size() % static_cast<std::size_t>(wav->channels))
        __builtin_trap();
    for (float s : wav->samples) {
        if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();
    }
    const auto again = tov::WavFile::parse(wav->encode16(), error);
    if (!again || again->samples.size() != wav->samples.size() || again->channels != wav->channels)
        __builtin_trap();
    return 0;
}
