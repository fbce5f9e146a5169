/*
 * Drives the music toggle on a headless stage and reads the result from a null sound backend,
 * which records what was played and what still plays. The fixture makes its own mixer the current
 * one before it creates the toggle, so the music ends up in the backend the tests look at. Each
 * test puts the toggle on the stage itself, since that is what starts the music.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/MusicToggle.h"
#include "platform/host/Harness.h"
#include "platform/sound/NullSoundBackend.h"
#include "platform/sound/SoundMixer.h"
#include "stages/SoundPlayControl.h"
#include "tests/app/GameLibraryTest.h"

namespace tov {
namespace {

// The game's toggle and the game's music on the null backend.
class MusicToggleTest : public test::GameLibraryTest {
protected:
    void SetUp() override {
        GameLibraryTest::SetUp();
        SoundMixer::setCurrent(&mixer);
        SoundPlayControl::reset();
        toggle = MusicToggle::create();
        ASSERT_TRUE(toggle);
        toggle->setPosition(640, 384);
    }
    // The toggle leaves the stage and is released while the mixer is still current. The mixer
    // pointer is cleared last, before the member it points to is destroyed.
    void TearDown() override {
        h.stage().removeChildren();
        toggle.reset();
        SoundPlayControl::reset();
        SoundMixer::setCurrent(nullptr);
        GameLibraryTest::TearDown();
    }
    bool musicPlays() const { return !backend.playing(MusicToggle::kMusic).empty(); }
    // Counts starts over the whole test, so a restart shows as 2 where musicPlays() only tells
    // what sounds now.
    int musicStarts() const {
        int n = 0;
        for (const auto& e : backend.events())
            n += e.action == NullSoundBackend::Action::Play && e.name == MusicToggle::kMusic;
        return n;
    }
    void tap() {
        h.tap(640, 384);
        h.advanceFrames(1);
    }

    Harness h;
    // The order of these members matters: the backend takes the harness's scheduler, and the mixer
    // takes both.
    NullSoundBackend backend{h.runtime().scheduler()};
    SoundMixer mixer{backend,
                     SoundLibrary::load(std::string(TOV_SOURCE_DIR) + "/assets/sounds/manifest.json"),
                     h.runtime().scheduler()};
    std::shared_ptr<MusicToggle> toggle;
};

TEST_F(MusicToggleTest, StartsTheMusicOnceItIsOnTheStage) {
    h.advanceFrames(2);
    EXPECT_EQ(musicStarts(), 0) << "off the stage it waits";
    h.stage().addChild(toggle);
    h.advanceFrames(1);
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_TRUE(musicPlays());
    EXPECT_EQ(musicStarts(), 1);
}

TEST_F(MusicToggleTest, TapsSwitchTheMusicOffAndOnAgainFromItsStart) {
    h.stage().addChild(toggle);
    h.advanceFrames(1);
    ASSERT_TRUE(musicPlays());
    SoundPlayControl::playSoundMethod("games", "GoodSound", 1);

    tap();
    EXPECT_EQ(toggle->currentFrame(), 2);
    EXPECT_FALSE(musicPlays());
    EXPECT_FALSE(backend.playing("GoodSound").empty()) << "effects go on";

    tap();
    EXPECT_EQ(toggle->currentFrame(), 1);
    EXPECT_TRUE(musicPlays());
    EXPECT_EQ(musicStarts(), 2);
}

TEST_F(MusicToggleTest, MovingItOnFrameTwoStartsNothing) {
    h.stage().addChild(toggle);
    h.advanceFrames(1);
    tap();
    // Coming back to the stage would start the music on frame 1. The tap left the toggle on frame
    // 2, so the count stays at the 1 from the first visit.
    h.stage().removeChild(toggle.get());
    h.stage().addChild(toggle);
    h.advanceFrames(1);
    EXPECT_FALSE(musicPlays());
    EXPECT_EQ(musicStarts(), 1);
}

}  // namespace
}  // namespace tov
