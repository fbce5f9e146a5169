// Makes every sound asset of the game and its manifest: tools/build-assets.sh builds and runs it.
// Each sound is normalised to kTargetLufs integrated loudness; if that would push its sample
// peak above kPeakCeilingDb the gain stops there, and the manifest says so by its figures.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/sound/Loudness.h"
#include "platform/sound/WavFile.h"
#include "tools/sounds/SoundRecipes.h"

namespace {

constexpr double kTargetLufs = -16.0;
constexpr double kPeakCeilingDb = -1.0;

// One decimal, written as such in the manifest.
double tenths(double v) {
    return std::round(v * 10.0) / 10.0;
}

void normalise(std::vector<float>& samples) {
    const double lufs = tov::Loudness::integratedLufs(samples, 1, tov::Synth::kRate);
    const double peakDb = tov::Loudness::samplePeakDb(samples);
    const double gainDb = std::min(kTargetLufs - lufs, kPeakCeilingDb - peakDb);
    const float gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    for (float& s : samples) s *= gain;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/sounds";
    std::filesystem::create_directories(folder);
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    std::printf("%-12s %9s %7s %7s\n", "name", "length ms", "LUFS", "peak dB");
    for (const tov::SoundRecipes::Recipe& recipe : tov::SoundRecipes::all()) {
        tov::Synth synth = recipe.make();
        if (!recipe.loop) synth.trimSilence();
        normalise(synth.samples());
        const std::string file = recipe.name + ".wav";
        std::string error;
        tov::WavFile out{tov::Synth::kRate, 1, synth.samples()};
        // Figures are taken from the written file, as the game will hear it.
        const std::optional<tov::WavFile> written = out.write((folder / file).string(), error)
                                                        ? tov::WavFile::read((folder / file).string(), error)
                                                        : std::nullopt;
        if (!written) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        const double lufs = tov::Loudness::integratedLufs(written->samples, 1, written->sampleRate);
        const double peak = tov::Loudness::samplePeakDb(written->samples);
        std::printf("%-12s %9.1f %7.1f %7.1f\n", recipe.name.c_str(), written->lengthMs(), lufs, peak);
        sounds.push_back({{"name", recipe.name},
                          {"file", file},
                          {"loop", recipe.loop},
                          {"lengthMs", tenths(written->lengthMs())},
                          {"lufs", tenths(lufs)},
                          {"peakDb", tenths(peak)},
                          {"about", recipe.about}});
    }
    std::ofstream manifest(folder / "manifest.json", std::ios::trunc);
    manifest << nlohmann::ordered_json{{"sounds", sounds}}.dump(2) << "\n";
    return manifest ? 0 : 1;
}
