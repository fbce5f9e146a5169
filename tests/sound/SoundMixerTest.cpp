/*
 * Plays sounds through the current mixer and checks each result from two sides: what the channel
 * handle reports and what the null backend recorded. Time moves just when a test advances the
 * scheduler, so ends, positions and completion handlers fall on exact milliseconds. The later
 * tests take parts away (the asset, a decodable file, the mixer itself) and expect silence and,
 * where a sound was asked for, a log line instead of a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "tests/sound/SoundFixture.h"

namespace tov::test {
namespace {

using Action = NullSoundBackend::Action;

class SoundMixerTest : public SoundFixture {};

TEST_F(SoundMixerTest, APlayEndsOnTheSchedulersClockAndReportsCompletionOnce) {
    int completions = 0;
    SoundChannel channel = Sound("beep").play();
    channel.setOnComplete([&] { ++completions; });
    // One millisecond short of the 500 ms tone, so this step and the next pin the end to exactly
    // 500.
    scheduler.advanceMs(499);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_EQ(backend.playing("beep").size(), 1u);
    scheduler.advanceMs(1);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_TRUE(backend.playing().empty());
    EXPECT_EQ(completions, 1);
    // A finished play rests at its full length; it does not wrap back to 0.
    EXPECT_DOUBLE_EQ(channel.position(), 500);
    EXPECT_EQ(mixer->playingCount(), 0u);
    scheduler.advanceMs(5000);
    EXPECT_EQ(completions, 1);
}

// A long headless run plays sounds for ever: the null backend's record keeps only the latest.
TEST_F(SoundMixerTest, TheNullBackendsRecordKeepsTheLatestEventsInOrder) {
    // With a play and a stop each, this makes six events more than the limit. The six oldest, from
    // the plays at 0, 1 and 2 ms, fall out, so the record starts with the play at 3 ms.
    const int plays = static_cast<int>(NullSoundBackend::kRecordLimit) / 2 + 3;  // a play and a stop each
    for (int i = 0; i < plays; ++i) {
        SoundChannel channel = Sound("tick").play();
        channel.stop();
        // Gives each pair its own timestamp, which is how the checks below tell which events were
        // kept.
        scheduler.advanceMs(1);
    }
    ASSERT_EQ(backend.events().size(), NullSoundBackend::kRecordLimit);
    EXPECT_EQ(backend.events().front().action, Action::Play);
    EXPECT_DOUBLE_EQ(backend.events().front().atMs, 3) << "the first three plays' events are dropped";
    EXPECT_EQ(backend.events().back().action, Action::Stop);
    EXPECT_DOUBLE_EQ(backend.events().back().atMs, plays - 1);
}

TEST_F(SoundMixerTest, LoopCountsAndStartOffsetsReachTheBackendAndSetTheEnd) {
    struct Case {
        double startMs;
        int loops;
        double recordedStart;
        int plays;
        double endsAfterMs;
    };
    // The end is (500 - offset) * plays: offset 200 with 2 loops gives 300 * 2 = 600 ms. Offset
    // 800 is cut to 500, which leaves 0 * 4 = 0 ms. Negative and NaN offsets count as 0, and loop
    // counts below 1 as a single play.
    const Case cases[] = {
        {0, 0, 0, 1, 500},  // 0 and 1 both play once
        {0, 1, 0, 1, 500},
        {0, 3, 0, 3, 1500},
        {200, 2, 200, 2, 600},  // every repeat starts again at the offset
        {-50, 1, 0, 1, 500},
        {800, 4, 500, 4, 0},  // an offset past the end plays nothing
        {std::nan(""), 1, 0, 1, 500},
        {0, -7, 0, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startMs << ", loops " << c.loops);
        backend.clearEvents();
        // The clock runs on from case to case, so end times are compared relative to this start.
        const double startedAt = scheduler.nowMs();
        const SoundChannel channel = Sound("beep").play(c.startMs, c.loops);
        const auto voices = backend.playing("beep");
        // This holds for the zero-length play too: its voice stays listed until the scheduler next
        // advances, so it does not end inside play().
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_DOUBLE_EQ(voices[0].startMs, c.recordedStart);
        EXPECT_EQ(voices[0].plays, c.plays);
        EXPECT_DOUBLE_EQ(voices[0].endsAtMs - startedAt, c.endsAfterMs);
        scheduler.advanceMs(c.endsAfterMs + 1);
        EXPECT_FALSE(channel.isPlaying());
        ASSERT_EQ(eventsOf(Action::End).size(), 1u);
        // The clock has gone 1 ms past the end by now, yet the event carries the time the end was
        // due.
        EXPECT_DOUBLE_EQ(eventsOf(Action::End)[0].atMs - startedAt, c.endsAfterMs);
    }
}

TEST_F(SoundMixerTest, PositionRunsFromTheOffsetAndFreezesWhenStopped) {
    // From offset 100 each pass lasts 400 ms, so 450 ms in is 400 + 50 and the position is 100 +
    // 50 = 150.
    SoundChannel channel = Sound("beep").play(100, 3);
    EXPECT_DOUBLE_EQ(channel.position(), 100);
    scheduler.advanceMs(150);
    EXPECT_DOUBLE_EQ(channel.position(), 250);
    scheduler.advanceMs(300);  // 450 ms in: second repeat, 50 ms past the offset
    EXPECT_DOUBLE_EQ(channel.position(), 150);
    channel.stop();
    scheduler.advanceMs(200);
    EXPECT_DOUBLE_EQ(channel.position(), 150);
}

TEST_F(SoundMixerTest, StopSilencesOnePlayWithoutCompletion) {
    bool completed = false;
    SoundChannel first = Sound("beep").play();
    SoundChannel second = Sound("beep").play();
    first.setOnComplete([&] { completed = true; });
    scheduler.advanceMs(100);
    first.stop();
    first.stop();  // twice is harmless
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    ASSERT_EQ(eventsOf(Action::Stop).size(), 1u);
    EXPECT_EQ(eventsOf(Action::Stop)[0].atMs, 100);
    // Goes past 500 ms, when the stopped play would have ended, so a leftover end timer would show
    // up as a completion.
    scheduler.advanceMs(1000);
    EXPECT_FALSE(completed);
    EXPECT_EQ(eventsOf(Action::End).size(), 1u);  // only the second one ended by itself
}

TEST_F(SoundMixerTest, DifferentSoundsOverlap) {
    const SoundChannel beep = Sound("beep").play();
    const SoundChannel tick = Sound("tick").play(0, 2);
    EXPECT_EQ(backend.playing().size(), 2u);
    scheduler.advanceMs(200);
    EXPECT_FALSE(tick.isPlaying());
    EXPECT_TRUE(beep.isPlaying());
}

TEST_F(SoundMixerTest, GlobalStopSilencesEverythingAndLeavesTheChannelsHarmless) {
    bool completed = false;
    SoundChannel beep = Sound("beep").play(0, 10);
    SoundChannel tick = Sound("tick").play(0, 10);
    tick.setOnComplete([&] { completed = true; });
    scheduler.advanceMs(50);
    mixer->stopAll();
    EXPECT_TRUE(backend.playing().empty());
    EXPECT_EQ(eventsOf(Action::StopAll).size(), 1u);
    EXPECT_FALSE(beep.isPlaying());
    // A stopped channel still knows its sound, its name and the position it reached; it has just
    // lost its voice.
    EXPECT_TRUE(beep.holdsSound());
    EXPECT_EQ(beep.soundName(), "beep");
    EXPECT_DOUBLE_EQ(beep.position(), 50);
    // Changing the volume of a stopped channel is kept but reaches no voice.
    backend.clearEvents();
    beep.setVolume(0.3);
    EXPECT_DOUBLE_EQ(beep.volume(), 0.3);
    beep.stop();
    EXPECT_TRUE(backend.events().empty());
    // Ten ticks would have ended at 1000 ms and ten beeps at 5000, so a completion that survived
    // the global stop would have fired by now.
    scheduler.advanceMs(5000);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Sound("beep").play().isPlaying());  // sound works again afterwards
}

TEST_F(SoundMixerTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        double given;
        double kept;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // NaN fails every comparison, so a plain min/max clamp can let it through; here it has to come
    // out as silence.
    const Case cases[] = {{-0.5, 0}, {0, 0},   {0.25, 0.25}, {1, 1},
                          {7, 1},    {inf, 1}, {-inf, 0},    {std::nan(""), 0}};
    SoundChannel channel = Sound("beep").play(0, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.given);
        channel.setVolume(c.given);
        EXPECT_DOUBLE_EQ(channel.volume(), c.kept);
        EXPECT_DOUBLE_EQ(backend.playing()[0].volume, c.kept);
        mixer->setVolume(c.given);
        EXPECT_DOUBLE_EQ(mixer->volume(), c.kept);
        // The backend sees channel volume times global volume. Left at 0 by the second case, the
        // global volume would turn the third case's 0.25 into 0.
        mixer->setVolume(1);
    }
}

TEST_F(SoundMixerTest, WhatIsHeardIsTheChannelVolumeTimesTheGlobalVolume) {
    // Set before anything plays, to show that new voices start at the global volume: 1 * 0.5 =
    // 0.5.
    mixer->setVolume(0.5);
    SoundChannel first = Sound("beep").play();
    EXPECT_DOUBLE_EQ(backend.voice(eventsOf(Action::Play)[0].voice)->volume, 0.5);
    first.setVolume(0.5);
    const SoundChannel second = Sound("tick").play();
    const auto voices = backend.playing();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_DOUBLE_EQ(voices[0].volume, 0.25);
    EXPECT_DOUBLE_EQ(voices[1].volume, 0.5);
    mixer->setVolume(1);  // reapplied to every sounding voice
    // The channel's own 0.5 is kept apart from the product, so raising the global volume gives 0.5
    // * 1 rather than scaling the old 0.25.
    EXPECT_DOUBLE_EQ(backend.playing()[0].volume, 0.5);
    EXPECT_DOUBLE_EQ(backend.playing()[1].volume, 1.0);
}

TEST_F(SoundMixerTest, AMissingAssetIsLoggedOnceAndPlaysSilentChannels) {
    const Sound missing("nothing");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_DOUBLE_EQ(missing.length(), 0);
    SoundChannel channel = missing.play(0, 5);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(channel.soundName(), "nothing");
    channel.setVolume(0.5);
    channel.stop();
    Sound("nothing").play();
    EXPECT_TRUE(backend.events().empty());
    // Two Sound objects and two plays with the same missing name still add up to one log line.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("[Sound] no sound asset named \"nothing\""));
}

TEST_F(SoundMixerTest, AnAssetThatCannotBeDecodedIsLoggedWithItsFile) {
    const std::string path = (dir / "broken.wav").string();
    std::ofstream(path) << "RIFF....WAVEjunk";
    SoundLibrary library;
    library.add("broken", path);
    // A second mixer gets its own backend, declared first so that it outlives the mixer holding
    // it.
    NullSoundBackend otherBackend(scheduler);
    SoundMixer other(otherBackend, std::move(library), scheduler);
    SoundMixer::setCurrent(&other);
    EXPECT_FALSE(Sound("broken").play().isPlaying());
    EXPECT_TRUE(log.contains("[Sound] cannot load \"broken\" from " + path + ": "));
    EXPECT_TRUE(otherBackend.events().empty());
}

TEST_F(SoundMixerTest, AnEmptyChannelIgnoresEverything) {
    SoundChannel none;
    none.stop();
    none.setVolume(0.2);
    none.setOnComplete([] {});
    EXPECT_FALSE(none.isPlaying());
    EXPECT_FALSE(none.holdsSound());
    EXPECT_EQ(none.soundName(), "");
    EXPECT_DOUBLE_EQ(none.position(), 0);
}

TEST_F(SoundMixerTest, ACompletionHandlerMayPlayTheNextSoundAndItsFailureIsLogged) {
    // Declared before the handler that assigns it by reference, so it is still alive when that
    // handler runs.
    SoundChannel next;
    SoundChannel first = Sound("tick").play();
    first.setOnComplete([&] { next = Sound("beep").play(); });
    SoundChannel failing = Sound("tick").play();
    failing.setOnComplete([] { throw std::runtime_error("boom"); });
    // Both ticks end here. One handler starts a play while the scheduler is advancing, and the
    // other throws; the exception must be caught and logged, or it would escape from this call.
    scheduler.advanceMs(100);
    EXPECT_TRUE(next.isPlaying());
    EXPECT_TRUE(log.contains("[Sound] completion handler of \"tick\" failed: boom"));
}

TEST_F(SoundMixerTest, ChannelsOutliveTheirMixerHarmlessly) {
    SoundChannel channel = Sound("beep").play();
    scheduler.advanceMs(100);
    // Destroying the mixer silences its voices, uninstalls it as the current one and freezes the
    // channel at 100 ms.
    mixer.reset();
    EXPECT_FALSE(SoundMixer::hasCurrent());
    EXPECT_TRUE(backend.playing().empty());
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_DOUBLE_EQ(channel.position(), 100);
    channel.stop();
    channel.setVolume(0.1);
    // Passes the 500 ms at which the beep was due to end; nothing scheduled may still reach the
    // destroyed mixer.
    scheduler.advanceMs(1000);
}

TEST_F(SoundMixerTest, WithoutAMixerSoundsAreSilentAndLogged) {
    SoundMixer::setCurrent(nullptr);
    const SoundChannel channel = Sound("beep").play();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_TRUE(log.contains("[Sound] no sound mixer installed; \"beep\" stays silent"));
    // Asking for the current mixer directly throws, whereas playing a sound without one just logs.
    EXPECT_THROW(SoundMixer::current(), std::logic_error);
}

}  // namespace
}  // namespace tov::test
