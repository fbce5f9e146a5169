/*
 * Checks how stage sound operations turn into plays on the mixer's channels. The fixture makes its
 * own mixer current, so a call on the sounds object ends up in the null backend, where the tests
 * look at what is playing. The scheduler is never advanced here, so a sound leaves the playing
 * list only when it is replaced or stopped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SoundMixer.h"
#include "stages/StageSounds.h"

namespace tov {
namespace {

class StageSoundsTest : public ::testing::Test {
protected:
    StageSoundsTest() {
        Log::setEchoToStderr(false);
        SoundMixer::setCurrent(&mixer);
    }
    ~StageSoundsTest() override { SoundMixer::setCurrent(nullptr); }

    Scheduler scheduler;
    NullSoundBackend backend{scheduler};
    SoundMixer mixer{backend, SoundLibrary::load(TOV_SOURCE_DIR "/assets/sounds/manifest.json"), scheduler};
    // The callback below reads this flag through the captured pointer, so a test can switch sound
    // off after the sounds object has been built.
    bool on = true;
    StageSounds sounds{[this] { return on; }};
};

TEST_F(StageSoundsTest, EachOperationPlaysItsSoundOnceAndEffectsOverlap) {
    // Pairs of member function and expected sound name; the names often differ from the operation,
    // as with clicksound and "btns".
    const std::vector<std::pair<void (StageSounds::*)(), std::string>> effects = {
        {&StageSounds::panelsound, "panel"},    {&StageSounds::magicsound, "magicsud"},
        {&StageSounds::clicksound, "btns"},     {&StageSounds::pointsound, "correct"},
        {&StageSounds::dressupsound, "dsound"}, {&StageSounds::spraysound, "spray1"},
    };
    for (const auto& [operation, name] : effects) {
        (sounds.*operation)();
        // ASSERT, since the next line indexes element 0 and must not run on an empty list.
        ASSERT_EQ(backend.playing(name).size(), 1u) << name;
        EXPECT_EQ(backend.playing(name)[0].plays, 1) << name;
        // The effects share this one channel variable, which follows the latest of them, while the
        // earlier sounds play on.
        EXPECT_EQ(sounds.btnsoundChannel.soundName(), name);
    }
    EXPECT_EQ(backend.playing().size(), effects.size()) << "a new effect does not cut off the one before";
}

TEST_F(StageSoundsTest, LoopsPlayAThousandTimesOnTheirOwnChannelsUntilStopped) {
    sounds.showersound();
    sounds.dryersound();
    sounds.panelsound();
    EXPECT_EQ(sounds.watersoundChannel.soundName(), "shower");
    EXPECT_EQ(sounds.dryersoundChannel.soundName(), "dryer");
    ASSERT_EQ(backend.playing("shower").size(), 1u);
    EXPECT_EQ(backend.playing("shower")[0].plays, StageSounds::kLoopRepeats);
    // Second start without a stop: the count stays at 1, where an effect would add another sound.
    sounds.showersound();
    EXPECT_EQ(backend.playing("shower").size(), 1u) << "a loop started again replaces the one on its channel";

    sounds.stopLoops();
    EXPECT_TRUE(backend.playing("shower").empty());
    EXPECT_TRUE(backend.playing("dryer").empty());
    EXPECT_EQ(backend.playing("panel").size(), 1u) << "effects are not loops";
    // A second stop must cope with channels that the first one has emptied.
    sounds.stopLoops();  // channels that hold nothing any more
}

TEST_F(StageSoundsTest, WithSoundOffNothingPlaysAndStoppingIsHarmless) {
    on = false;
    for (auto operation : {&StageSounds::panelsound, &StageSounds::spraysound, &StageSounds::showersound,
                           &StageSounds::dryersound})
        (sounds.*operation)();
    sounds.stopLoops();
    // Checks the whole event log rather than the playing list, so a sound that was started and
    // stopped at once would show up too.
    EXPECT_TRUE(backend.events().empty());
    EXPECT_FALSE(sounds.watersoundChannel.holdsSound());
}

}  // namespace
}  // namespace tov
