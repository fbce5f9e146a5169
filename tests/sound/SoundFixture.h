#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/WavFile.h"
#include "tests/support/TempDir.h"

namespace tov::test {

// A mixer on the null backend, installed as the current one, with two small sounds written
// to a fresh folder: "beep" (500 ms) and "tick" (100 ms).
class SoundFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 8000;

    Scheduler scheduler;
    NullSoundBackend backend{scheduler};
    TempDir dir;
    LogCapture log;
    std::unique_ptr<SoundMixer> mixer;

    void SetUp() override {
        Log::setEchoToStderr(false);
        SoundLibrary library;
        library.add("beep", writeTone("beep.wav", 500));
        library.add("tick", writeTone("tick.wav", 100));
        extendLibrary(library);
        mixer = std::make_unique<SoundMixer>(backend, std::move(library), scheduler);
        SoundMixer::setCurrent(mixer.get());
    }
    void TearDown() override {
        SoundMixer::setCurrent(nullptr);
        mixer.reset();
    }
    // Fixtures that need more assets add them here.
    virtual void extendLibrary(SoundLibrary&) {}

    std::string writeTone(const std::string& file, int ms) {
        WavFile wav{kRate, 1, {}};
        for (int i = 0; i < kRate * ms / 1000; ++i) {
            wav.samples.push_back(
                static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440.0 * i / kRate)));
        }
        std::string error;
        const std::string path = (dir / file).string();
        EXPECT_TRUE(wav.write(path, error)) << error;
        return path;
    }

    // The null backend's record, one kind of entry only.
    std::vector<NullSoundBackend::Event> eventsOf(NullSoundBackend::Action action) const {
        std::vector<NullSoundBackend::Event> out;
        for (const auto& e : backend.events()) {
            if (e.action == action) out.push_back(e);
        }
        return out;
    }
};

}  // namespace tov::test
