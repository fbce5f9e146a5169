#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sound/Loudness.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/sound/WavFile.h"

namespace tov {
namespace {

const std::string kManifest = std::string(TOV_SOURCE_DIR) + "/assets/sounds/manifest.json";

// Every sound the game plays by name, and whether it is played with a repeat count
// (so it must loop without a seam).
struct Named {
    const char* name;
    bool loop;
};
const Named kGameSounds[] = {
    {"BGM", true},        {"ClickSound", false}, {"GoodSound", false},   {"HeartSound", true},
    {"DrinkSound", true}, {"ZhusheSound", true}, {"finishSound", false}, {"SleepSound", true},
    {"panel", false},     {"magicsud", false},   {"btns", false},        {"correct", false},
    {"dsound", false},    {"spray1", false},     {"shower", true},       {"dryer", true},
    {"mix", false},       {"cut", false},        {"mixer", false},       {"teapour", false},
};

class SoundAssetsTest : public ::testing::Test {
protected:
    LogCapture log;
    SoundLibrary library;
    nlohmann::json manifest;

    void SetUp() override {
        Log::setEchoToStderr(false);
        library = SoundLibrary::load(kManifest);
        std::ifstream in(kManifest);
        manifest = nlohmann::json::parse(in);
    }

    const nlohmann::json& entry(const std::string& name) const {
        static const nlohmann::json none;
        for (const auto& e : manifest["sounds"]) {
            if (e["name"] == name) return e;
        }
        return none;
    }
};

TEST_F(SoundAssetsTest, TheManifestListsEverySoundTheGamePlaysAndNothingElse) {
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    std::vector<std::string> expected;
    for (const Named& n : kGameSounds) {
        expected.push_back(n.name);
        const SoundLibrary::Entry* e = library.find(n.name);
        ASSERT_NE(e, nullptr) << n.name;
        EXPECT_EQ(e->loop, n.loop) << n.name;
        EXPECT_FALSE(e->about.empty()) << n.name;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(library.names(), expected);
}

// The length of a PCM file read straight from its RIFF chunks: data bytes over bytes per frame.
double lengthMsFromChunks(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
        return v;
    };
    std::uint32_t rate = 0, blockAlign = 0, dataBytes = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4) + (u32(at + 4) & 1)) {
        const std::string id = bytes.substr(at, 4);
        if (id == "fmt ") {
            rate = u32(at + 12);
            blockAlign = u32(at + 20) & 0xFFFF;
        } else if (id == "data") {
            dataBytes = u32(at + 4);
        }
    }
    if (rate == 0 || blockAlign == 0) return -1;
    return 1000.0 * dataBytes / blockAlign / rate;
}

double peakDbOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return 20 * std::log10(peak);
}

// Decodes each file and measures it again instead of trusting the manifest's figures: the
// length from the file's own chunks, the peak from the samples, the loudness with the meter
// that LoudnessTest holds to the published filter and reference tones.
TEST_F(SoundAssetsTest, EveryFileDecodesAtTheCommonLoudnessWithoutClipping) {
    for (const std::string& name : library.names()) {
        SCOPED_TRACE(name);
        std::string error;
        const auto wav = WavFile::read(library.find(name)->path, error);
        ASSERT_TRUE(wav) << error;
        const double lengthMs = lengthMsFromChunks(library.find(name)->path);
        EXPECT_GT(lengthMs, 50);
        EXPECT_NEAR(wav->lengthMs(), lengthMs, 0.01);
        EXPECT_NEAR(entry(name)["lengthMs"].get<double>(), lengthMs, 0.1);
        const double peakDb = peakDbOf(wav->samples);
        EXPECT_LE(peakDb, -0.9);
        EXPECT_NEAR(entry(name)["peakDb"].get<double>(), peakDb, 0.1);
        const double lufs = Loudness::integratedLufs(wav->samples, wav->channels, wav->sampleRate);
        EXPECT_NEAR(lufs, -16.0, 1.0);
        EXPECT_NEAR(entry(name)["lufs"].get<double>(), lufs, 0.1);
    }
}

// At the loop point the wave goes on as smoothly as anywhere inside it: the jump from the
// last sample to the first is no larger than the steps between neighbours inside the file.
TEST_F(SoundAssetsTest, LoopsJoinWithoutAClick) {
    for (const Named& n : kGameSounds) {
        if (!n.loop) continue;
        SCOPED_TRACE(n.name);
        std::string error;
        const auto wav = WavFile::read(library.find(n.name)->path, error);
        ASSERT_TRUE(wav && wav->channels == 1) << error;
        std::vector<float> steps;
        for (std::size_t i = 1; i < wav->samples.size(); ++i) {
            steps.push_back(std::fabs(wav->samples[i] - wav->samples[i - 1]));
        }
        std::sort(steps.begin(), steps.end());
        const float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(wav->samples.front() - wav->samples.back()), typical);
    }
}

TEST_F(SoundAssetsTest, TheSoundsTogetherStayUnderFourMegabytes) {
    std::uintmax_t total = 0;
    for (const std::string& name : library.names())
        total += std::filesystem::file_size(library.find(name)->path);
    EXPECT_LT(total, 4u * 1024 * 1024);
}

}  // namespace
}  // namespace tov
