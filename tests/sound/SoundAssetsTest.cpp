#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Decodes each file and measures it again instead of trusting the manifest's figures.
TEST_F(SoundAssetsTest, EveryFileDecodesAtTheCommonLoudnessWithoutClipping) {
    for (const std::string& name : library.names()) {
        SCOPED_TRACE(name);
        std::string error;
        const auto wav = WavFile::read(library.find(name)->path, error);
        ASSERT_TRUE(wav) << error;
        EXPECT_GT(wav->lengthMs(), 50);
        EXPECT_NEAR(wav->lengthMs(), entry(name)["lengthMs"].get<double>(), 0.1);
        const double lufs = Loudness::integratedLufs(wav->samples, wav->channels, wav->sampleRate);
        EXPECT_NEAR(lufs, -16.0, 1.0);
        EXPECT_NEAR(lufs, entry(name)["lufs"].get<double>(), 0.1);
        EXPECT_LE(Loudness::samplePeakDb(wav->samples), -0.9);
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
