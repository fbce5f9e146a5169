/*
 * Exercises the sound backend against SDL2_mixer itself, with the project's own sound files. Each
 * test gets a freshly opened backend, starts clips under voice numbers of its own choosing, and
 * then asks the mixer library directly whether the matching channel plays and how loud. The end of
 * a sound is reported through a handler that runs when the scheduler steps, so tests advance
 * frames before they look for it.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/core/Log.h"
#include "platform/sound/SdlSoundBackend.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/WavFile.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

// Runs on SDL's dummy audio driver: real SDL2_mixer channels, no device.
class SdlSoundBackendTest : public ::testing::Test {
protected:
    // Declared before the backend so that it is destroyed after it, since the backend is opened on
    // this scheduler.
    Scheduler scheduler;
    std::unique_ptr<SdlSoundBackend> backend;
    SoundLibrary library = SoundLibrary::load(std::string(TOV_SOURCE_DIR) + "/assets/sounds/manifest.json");

    void SetUp() override {
        // Has to be set before the backend opens, because SDL looks at it when audio is
        // initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = SdlSoundBackend::open(scheduler, error);
        ASSERT_TRUE(backend) << error;
    }

    // The name must be in the manifest, as the lookup is dereferenced unchecked. A failed load is
    // reported here but still returns null, so a caller that uses the clip has to check it.
    std::shared_ptr<const SoundClip> load(const std::string& name) {
        std::string error;
        auto clip = backend->load(name, library.find(name)->path, error);
        EXPECT_TRUE(clip) << name << ": " << error;
        return clip;
    }
};

TEST_F(SdlSoundBackendTest, DecodesEveryAssetToItsLength) {
    ASSERT_GT(library.size(), 0u);
    for (const std::string& name : library.names()) {
        const auto clip = load(name);
        ASSERT_TRUE(clip);
        std::string error;
        // Reads the same file by a second route, so the mixer's decoded length is compared with an
        // independent one.
        const auto ours = WavFile::read(library.find(name)->path, error);
        ASSERT_TRUE(ours) << error;
        EXPECT_NEAR(clip->lengthMs(), ours->lengthMs(), 1.0) << name;
    }
}

TEST_F(SdlSoundBackendTest, EveryVoiceGetsAChannelOfItsOwnAndMoreAreAllocated) {
    const auto clip = load("BGM");
    std::set<int> channels;
    // Forty voices exceed the 8 channels that SDL2_mixer starts with, so more have to be allocated
    // along the way. The set drops duplicates, so a shared channel would leave it smaller than 40.
    for (SoundBackend::VoiceId voice = 1; voice <= 40; ++voice) {
        ASSERT_TRUE(backend->start(voice, clip, 0, 1000, 1.0));
        const int channel = backend->mixerChannelOf(voice);
        EXPECT_EQ(Mix_Playing(channel), 1);
        channels.insert(channel);
    }
    EXPECT_EQ(channels.size(), 40u);
    EXPECT_GE(backend->allocatedChannels(), 40);
    // Passing -1 only asks for the number of channels and changes nothing.
    EXPECT_EQ(Mix_AllocateChannels(-1), backend->allocatedChannels());
}

TEST_F(SdlSoundBackendTest, VolumeAndStopReachTheMixerChannel) {
    bool reported = false;
    backend->setFinishedHandler([&](SoundBackend::VoiceId) { reported = true; });
    ASSERT_TRUE(backend->start(7, load("SleepSound"), 1000, 10000, 0.5));
    const int channel = backend->mixerChannelOf(7);
    // A volume of -1 is a query as well. The mixer's scale ends at 128, so 0.5 reads as 64 and
    // 0.25 as 32.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    backend->setVolume(7, 0.25);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    backend->stop(7);
    EXPECT_EQ(Mix_Playing(channel), 0);
    // A stopped voice no longer has a channel, which is reported as -1.
    EXPECT_EQ(backend->mixerChannelOf(7), -1);
    scheduler.advanceFrames(2);
    EXPECT_FALSE(reported);  // a stop is not an end
    // The freed channel serves the next voice.
    ASSERT_TRUE(backend->start(8, load("ClickSound"), 0, 1, 1.0));
    EXPECT_EQ(backend->mixerChannelOf(8), channel);
}

TEST_F(SdlSoundBackendTest, APlayFromTheEndFinishesAtTheNextStep) {
    std::vector<SoundBackend::VoiceId> finished;
    backend->setFinishedHandler([&](SoundBackend::VoiceId voice) { finished.push_back(voice); });
    const auto clip = load("ClickSound");
    // Starting at the clip's full length leaves nothing to play, yet the start succeeds. The end
    // is not reported from inside start but at the next step, and only once.
    ASSERT_TRUE(backend->start(3, clip, clip->lengthMs(), 5, 1.0));
    EXPECT_TRUE(finished.empty());
    scheduler.advanceFrames(1);
    EXPECT_EQ(finished, (std::vector<SoundBackend::VoiceId>{3}));
}

TEST_F(SdlSoundBackendTest, TheMixerOnTheDeviceStopsEveryChannelAtOnce) {
    Log::setEchoToStderr(false);
    SoundMixer mixer(*backend, library, scheduler);
    // Sound finds its mixer through this global pointer, so it must be set before the first play.
    SoundMixer::setCurrent(&mixer);
    const SoundChannel music = Sound("BGM").play(0, 1000);
    const SoundChannel heart = Sound("HeartSound").play(0, 1000);
    // With -1 the call counts all playing channels, so nothing else may be sounding on the device.
    EXPECT_EQ(Mix_Playing(-1), 2);
    mixer.stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(heart.isPlaying());
    // The mixer is local to this test; the pointer is cleared before it goes out of scope so that
    // it does not dangle.
    SoundMixer::setCurrent(nullptr);
}

TEST_F(SdlSoundBackendTest, BrokenFilesAndASecondDeviceAreRefusedWithAReason) {
    test::TempDir dir;
    const std::string path = (dir / "bad.wav").string();
    std::ofstream(path) << "not a sound";
    std::string error;
    EXPECT_FALSE(backend->load("bad", path, error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the text checked next can only come from the second refusal.
    error.clear();
    // The fixture's backend still holds the device at this point, which is what makes the second
    // open fail.
    EXPECT_FALSE(SdlSoundBackend::open(scheduler, error));
    EXPECT_EQ(error, "the audio device is already open");
}

}  // namespace
}  // namespace tov
