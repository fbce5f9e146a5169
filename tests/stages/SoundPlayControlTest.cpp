/*
 * Checks how SoundPlayControl sends sounds to channels by kind: "games" keeps one channel per
 * effect name in soundObj, "bg" has a single music channel, and other kinds share one more. The
 * tests call its static methods and read the result from the null backend, either as the voices
 * now playing or as the list of past events. Its state is static and outlives a test, so it is
 * reset on both sides of each one. Time moves only when a test advances the scheduler.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SoundMixer.h"
#include "stages/SoundPlayControl.h"

namespace tov {
namespace {

using Action = NullSoundBackend::Action;

// The game's own sound assets on the null backend.
class SoundPlayControlTest : public ::testing::Test {
protected:
    // Declared first because the backend and the mixer are built on it; members are destroyed in
    // reverse order, so it also goes last.
    Scheduler scheduler;
    NullSoundBackend backend{scheduler};
    LogCapture log;
    SoundMixer mixer{
        backend, SoundLibrary::load(std::string(TOV_SOURCE_DIR) + "/assets/sounds/manifest.json"), scheduler};

    void SetUp() override {
        Log::setEchoToStderr(false);
        SoundMixer::setCurrent(&mixer);
        SoundPlayControl::reset();
    }
    void TearDown() override {
        // Reset while the mixer is still current, since the channels being dropped were started
        // through it.
        SoundPlayControl::reset();
        SoundMixer::setCurrent(nullptr);
    }

    // Counts over the event history since the last clearEvents, unlike playing(), which shows only
    // the voices alive now. Each match adds a bool, so 1.
    std::size_t count(Action action, const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : backend.events()) n += e.action == action && e.name == name;
        return n;
    }
};

TEST_F(SoundPlayControlTest, ASecondStartOfAnEffectCutsOffTheFirst) {
    SoundPlayControl::playSoundMethod("games", "GoodSound", 1);
    scheduler.advanceMs(100);
    SoundPlayControl::playSoundMethod("games", "GoodSound", 1);
    const auto voices = backend.playing("GoodSound");
    ASSERT_EQ(voices.size(), 1u);
    // The start time tells which voice survived: 100 ms is the second start, so the first one was
    // cut off.
    EXPECT_DOUBLE_EQ(voices[0].startedAtMs, 100);
    EXPECT_EQ(count(Action::Stop, "GoodSound"), 1u);
    EXPECT_EQ(SoundPlayControl::soundObj.size(), 1u);
    EXPECT_TRUE(SoundPlayControl::soundObj["GoodSound"].isPlaying());
}

TEST_F(SoundPlayControlTest, DifferentEffectsOverlap) {
    SoundPlayControl::playSoundMethod("games", "HeartSound", 1000);
    SoundPlayControl::playSoundMethod("games", "GoodSound", 1);
    SoundPlayControl::playSoundMethod("games", "ClickSound", 1);
    EXPECT_EQ(backend.playing().size(), 3u);
    ASSERT_EQ(backend.playing("HeartSound").size(), 1u);
    EXPECT_EQ(backend.playing("HeartSound")[0].plays, 1000);
    EXPECT_EQ(count(Action::Stop, "HeartSound"), 0u);
}

TEST_F(SoundPlayControlTest, StartOffsetAndRepeatCountReachTheEffectsChannel) {
    // The third argument is the number of plays and the fourth the start offset in milliseconds.
    SoundPlayControl::playSoundMethod("games", "DrinkSound", 50, 300);
    ASSERT_EQ(backend.playing("DrinkSound").size(), 1u);
    EXPECT_DOUBLE_EQ(backend.playing("DrinkSound")[0].startMs, 300);
    EXPECT_EQ(backend.playing("DrinkSound")[0].plays, 50);
    SoundPlayControl::playSoundMethod("games", "ClickSound");  // count 0 plays once
    EXPECT_EQ(backend.playing("ClickSound")[0].plays, 1);
}

TEST_F(SoundPlayControlTest, EffectMuteClampsTheLevel) {
    SoundPlayControl::playSoundMethod("games", "HeartSound", 1000);
    // Levels outside 0 to 1 are brought to the nearer end: -2 is kept as 0 and 3 as 1.
    for (const auto& [given, kept] : {std::pair{0.0, 0.0}, {1.0, 1.0}, {0.4, 0.4}, {-2.0, 0.0}, {3.0, 1.0}}) {
        SoundPlayControl::effectMute(given, "HeartSound");
        EXPECT_DOUBLE_EQ(backend.playing("HeartSound")[0].volume, kept) << given;
    }
}

TEST_F(SoundPlayControlTest, AStoppedEffectForgetsItsChannelSoMutingItDoesNothing) {
    SoundPlayControl::playSoundMethod("games", "HeartSound", 1000);
    SoundPlayControl::stopSoundMethod("games", "HeartSound");
    EXPECT_TRUE(backend.playing().empty());
    EXPECT_EQ(SoundPlayControl::soundObj.count("HeartSound"), 0u);
    // Cleared so that the final check sees only what the three calls below cause, which must be
    // nothing.
    backend.clearEvents();
    SoundPlayControl::effectMute(1, "HeartSound");
    SoundPlayControl::effectMute(1, "neverPlayed");
    SoundPlayControl::stopSoundMethod("games", "neverPlayed");
    EXPECT_TRUE(backend.events().empty());
}

TEST_F(SoundPlayControlTest, GlobalStopKeepsTheEntriesAndLaterMutingIsSilent) {
    SoundPlayControl::playSoundMethod("bg", "BGM");
    SoundPlayControl::playSoundMethod("games", "HeartSound", 1000);
    SoundPlayControl::playSoundMethod("games", "SleepSound", 10000);
    // Stops the voices through the mixer, behind SoundPlayControl's back, so the entries of the
    // two effects remain. The music is not counted, as it has no entry in soundObj.
    mixer.stopAll();
    EXPECT_TRUE(backend.playing().empty());
    EXPECT_EQ(SoundPlayControl::soundObj.size(), 2u);
    backend.clearEvents();
    SoundPlayControl::effectMute(1, "HeartSound");
    SoundPlayControl::bgMute(1);
    EXPECT_TRUE(backend.events().empty());
    EXPECT_TRUE(backend.playing().empty());
}

TEST_F(SoundPlayControlTest, MusicRepeatsAThousandTimesAndRestoresTheGlobalVolume) {
    mixer.setVolume(0.2);
    // The count of 3 is ignored in favour of 1000 plays, while the offset of 250 is honoured.
    // Starting the music also lifts the global volume from 0.2 back to 1.
    SoundPlayControl::playSoundMethod("bg", "BGM", 3, 250);
    ASSERT_EQ(backend.playing("BGM").size(), 1u);
    EXPECT_EQ(backend.playing("BGM")[0].plays, 1000);
    EXPECT_DOUBLE_EQ(backend.playing("BGM")[0].startMs, 250);
    EXPECT_DOUBLE_EQ(mixer.volume(), 1.0);
    EXPECT_DOUBLE_EQ(backend.playing("BGM")[0].volume, 1.0);
    EXPECT_TRUE(SoundPlayControl::bgS);
}

TEST_F(SoundPlayControlTest, StartingTheMusicAgainRestartsItFromTheBeginning) {
    SoundPlayControl::playSoundMethod("bg", "BGM");
    scheduler.advanceMs(4000);
    SoundPlayControl::playSoundMethod("bg", "BGM");
    const auto voices = backend.playing("BGM");
    ASSERT_EQ(voices.size(), 1u);
    // The voice that is left began at 4000 ms and its position is 0, so the music was restarted
    // and did not carry on.
    EXPECT_DOUBLE_EQ(voices[0].startedAtMs, 4000);
    EXPECT_DOUBLE_EQ(SoundPlayControl::bgSc.position(), 0);
}

TEST_F(SoundPlayControlTest, StoppingTheMusicForgetsItAndClearsTheFlag) {
    SoundPlayControl::playSoundMethod("bg", "BGM");
    // Above the range, so it is kept as 1.
    SoundPlayControl::bgMute(7);
    EXPECT_DOUBLE_EQ(backend.playing("BGM")[0].volume, 1.0);
    SoundPlayControl::bgMute(0.3);
    EXPECT_DOUBLE_EQ(backend.playing("BGM")[0].volume, 0.3);
    // The name plays no part for "bg": whatever music is on is stopped.
    SoundPlayControl::stopSoundMethod("bg", "whatever");
    EXPECT_TRUE(backend.playing().empty());
    EXPECT_FALSE(SoundPlayControl::bgSound.has_value());
    EXPECT_FALSE(SoundPlayControl::bgS);
}

TEST_F(SoundPlayControlTest, MutingMusicThatNeverStartedDoesNothing) {
    SoundPlayControl::bgMute(0.5);
    SoundPlayControl::stopSoundMethod("bg", "BGM");
    EXPECT_TRUE(backend.events().empty());
}

TEST_F(SoundPlayControlTest, TheThirdKindHasOneChannelAndAlwaysStartsAtTheBeginning) {
    // The count of 2 is kept but the offset of 500 is dropped, so the sound starts at 0.
    SoundPlayControl::playSoundMethod("warn", "correct", 2, 500);
    ASSERT_EQ(backend.playing("correct").size(), 1u);
    EXPECT_DOUBLE_EQ(backend.playing("correct")[0].startMs, 0);
    EXPECT_EQ(backend.playing("correct")[0].plays, 2);
    // A different kind and a different sound, yet it cuts off "correct", because both go through
    // the same channel.
    SoundPlayControl::playSoundMethod("other", "panel", 1);
    EXPECT_TRUE(backend.playing("correct").empty());
    EXPECT_EQ(backend.playing("panel").size(), 1u);
    SoundPlayControl::stopSoundMethod("anything", "");
    EXPECT_TRUE(backend.playing().empty());
}

TEST_F(SoundPlayControlTest, WithTheEffectsSignOffOnlyMusicPlays) {
    SoundPlayControl::gameSSign = false;
    SoundPlayControl::playSoundMethod("games", "ClickSound", 1);
    SoundPlayControl::playSoundMethod("warn", "correct", 1);
    EXPECT_TRUE(backend.events().empty());
    // With the sign off, the effect is turned away before an entry is made for it.
    EXPECT_TRUE(SoundPlayControl::soundObj.empty());
    SoundPlayControl::playSoundMethod("bg", "BGM");
    EXPECT_EQ(backend.playing("BGM").size(), 1u);
}

TEST_F(SoundPlayControlTest, AnUnknownSoundNameIsLoggedAndPlaysNothing) {
    SoundPlayControl::playSoundMethod("games", "NoSuchSound", 1);
    // Repeated to show that a first failed start leaves nothing behind that would upset the next.
    SoundPlayControl::playSoundMethod("games", "NoSuchSound", 1);
    EXPECT_TRUE(backend.events().empty());
    EXPECT_TRUE(log.contains("[Sound] no sound asset named \"NoSuchSound\""));
    // Looking a name up with [] adds an empty entry when there is none, so this holds whether or
    // not the failed start left one.
    EXPECT_FALSE(SoundPlayControl::soundObj["NoSuchSound"].isPlaying());
}

}  // namespace
}  // namespace tov
