/*
 * Drives UIGamePage2 with simulated pointer moves, taps and frames, and checks how its steps count
 * progress, which sounds and cursor they leave behind and when the page hands over. SetUp opens a
 * page and makes a bot that taps the tips and does the work of the steps. Most tests let the bot
 * play to the step they are about, then move the pointer themselves and read the page's counters
 * and clips.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StagePageFixture.h"
#include "stages/CheckUpBot.h"
#include "stages/Cursor.h"
#include "stages/UIGamePage2.h"

namespace tov::test {
namespace {

class CheckUpTest : public StagePageTest<UIGamePage2> {
protected:
    void SetUp() override {
        open("UIGamePage2");
        bot = std::make_unique<CheckUpBot>(harness, *page);
    }
    // The cursor is a singleton that outlives the page, so a clip left in it would carry over into
    // the next test.
    ~CheckUpTest() override { Cursor::getInstance().setCursor(nullptr); }

    // Plays on until step `step` is under way.
    void playTo(int step) {
        // The condition does the playing as well: a call taps a ready tip, or lets the bot work
        // the running step, or lets one frame pass when there was nothing to do. It looks for the
        // step before acting, so a step already under way is left alone, and again afterwards, so
        // that it stops right after the action that started it.
        ASSERT_TRUE(harness.advanceUntil(
            [&] {
                if (page->running() == step) return true;
                if (bot->tipReady()) {
                    bot->tapTip();
                } else if (!bot->work(page->running())) {
                    harness.advanceFrames(1);
                }
                return page->running() == step;
            },
            30 * 60))
            << "step " << step << " never started";
    }
    // -1 stands for no heart sound at all, which keeps it apart from one that plays at volume 0.
    double heartVolume() const {
        auto it = SoundPlayControl::soundObj.find("HeartSound");
        return it == SoundPlayControl::soundObj.end() ? -1 : it->second.volume();
    }

    std::unique_ptr<CheckUpBot> bot;
};

// Step 1: one move from a point over the lotion area by a horizontal jump, and whether it counts.
struct Jump {
    double dx;
    bool counts;
};
class CheckUpRub : public CheckUpTest, public ::testing::WithParamInterface<Jump> {};

// The first move only sets the point the jump is measured from, so the count is read after it.
// Direction does not matter and both limits are excluded: 3 and 15 count nothing, 3.5, -10 and
// 14.9 count one.
TEST_P(CheckUpRub, CountsOnlyJumpsOfMoreThanThreeAndLessThanFifteen) {
    playTo(1);
    Point c = bot->centreOf("step1Mc");
    harness.pointerMove(c.x, c.y);
    int before = page->num;
    harness.pointerMove(c.x + GetParam().dx, c.y);
    EXPECT_EQ(page->num, before + (GetParam().counts ? 1 : 0));
    // The reference point follows the pointer even when the jump is not counted.
    EXPECT_DOUBLE_EQ(page->reX, c.x + GetParam().dx);
    // Clip frames start at 1, so a count of 0 still shows frame 1.
    EXPECT_EQ(child("pBar1")->currentFrame(), std::max(1, page->num));
}

INSTANTIATE_TEST_SUITE_P(Jumps, CheckUpRub,
                         ::testing::Values(Jump{0, false}, Jump{3, false}, Jump{-3, false}, Jump{3.5, true},
                                           Jump{-10, true}, Jump{14.9, true}, Jump{15, false},
                                           Jump{-15, false}, Jump{40, false}));

TEST_F(CheckUpTest, APointerLeavingMidRubCountsNothingAndTheRubGoesOnWhenItComesBack) {
    playTo(1);
    Point c = bot->centreOf("step1Mc");
    // The pointer swings between the centre and one stroke to its right. The first move only
    // arrives, so ten moves count nine.
    for (int i = 0; i < 10; ++i) harness.pointerMove(c.x + (i % 2) * CheckUpBot::kStroke, c.y);
    int counted = page->num;
    EXPECT_EQ(counted, 9);
    for (int i = 0; i < 10; ++i) harness.pointerMove(20 + (i % 2) * CheckUpBot::kStroke, 740);
    EXPECT_EQ(page->num, counted);
    harness.pointerMove(c.x, c.y);
    // The pointer is already on the centre, so the swing starts at the far end: i = 0 gives 1 *
    // kStroke.
    for (int i = 0; page->running() == 1 && i < 100; ++i)
        harness.pointerMove(c.x + ((i + 1) % 2) * CheckUpBot::kStroke, c.y);
    EXPECT_EQ(page->stepNum, 2);
    EXPECT_FALSE(child("step1Mc")->visible());
    EXPECT_FALSE(child("pBar1")->visible());
    EXPECT_EQ(Cursor::getInstance().getCursor(), nullptr);
}

TEST_F(CheckUpTest, TheTipStartsOnlyItsStepAndOnlyWhileNoStepIsUnderWay) {
    // Tapping the tip during step 1 neither restarts nor skips it.
    playTo(1);
    Point c = bot->centreOf("step1Mc");
    harness.pointerMove(c.x, c.y);
    harness.pointerMove(c.x + CheckUpBot::kStroke, c.y);
    int counted = page->num;
    // At full size the tip can be hit by the tap, whatever scale the page left it at.
    child("tsMc")->setScaleX(1);
    child("tsMc")->setScaleY(1);
    tapAt("tsMc");
    EXPECT_EQ(page->running(), 1);
    EXPECT_EQ(page->num, counted);
    EXPECT_TRUE(child("step1Mc")->visible());
    // One click from the tip that started the step, one from this tap: the press is heard although
    // it starts nothing.
    EXPECT_EQ(played("ClickSound"), 2u);
}

TEST_F(CheckUpTest, TheHeartbeatIsHeardOnlyWhileOnTheSpotAndProgressIsKept) {
    playTo(4);
    Point spot = bot->centreOf("step4Mc.t1");
    harness.pointerMove(spot.x, spot.y);
    harness.advanceFrames(10);
    // Listening adds 2 a frame, so 10 frames give 20, and the bar's frame shows the same number.
    EXPECT_EQ(page->step4Arr[1], 20);
    EXPECT_DOUBLE_EQ(heartVolume(), 1);
    EXPECT_TRUE(child("step4Mc.pBar")->visible());
    EXPECT_EQ(child("step4Mc.pBar")->currentFrame(), 20);

    harness.pointerMove(1200, 700);
    harness.advanceFrames(5);
    EXPECT_EQ(page->step4Arr[1], 20);
    // Off the spot the sound is muted, not removed: the volume reads 0 and not -1.
    EXPECT_DOUBLE_EQ(heartVolume(), 0);
    EXPECT_FALSE(child("step4Mc.pBar")->visible());
    // The next spot does not listen before its turn.
    Point later = bot->centreOf("step4Mc.t2");
    harness.pointerMove(later.x, later.y);
    harness.advanceFrames(5);
    EXPECT_EQ(page->step4Arr[2], 0);

    harness.pointerMove(spot.x, spot.y);
    harness.advanceFrames(15);
    // 15 more frames add 30 to the kept 20. At 50 the spot is finished, gives way to the next one,
    // and num moves on to 2.
    EXPECT_EQ(page->step4Arr[1], 50);
    EXPECT_FALSE(child("step4Mc.t1")->visible());
    EXPECT_TRUE(child("step4Mc.t2")->visible());
    EXPECT_EQ(page->num, 2);
}

TEST_F(CheckUpTest, TheStepBarShowsOneToSixAsTheStepsGoAndSevenAtTheEnd) {
    std::vector<int> bar;
    std::vector<int> faces;
    bool handedOver = harness.advanceUntil(
        [&] {
            if (!root->card().handovers().empty()) return true;
            if (bot->tipReady()) {
                // Both frames are read before the tap, while the tip for the coming step is still
                // waiting.
                bar.push_back(child("pBar")->currentFrame());
                faces.push_back(child("girlMc.faceMc")->currentFrame());
                bot->tapTip();
            } else if (auto next = child("nextBtn"); next->visible()) {
                // The next button adds the seventh bar value but no face, hence seven entries in
                // one list and six in the other.
                bar.push_back(child("pBar")->currentFrame());
                tapAt("nextBtn");
            } else if (!bot->work(page->running())) {
                harness.advanceFrames(1);
            }
            return !root->card().handovers().empty();
        },
        30 * 120);
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(bar, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(faces, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(root->card().lastCall(), "work(\"game3\", 2, 5)");
    EXPECT_EQ(child("girlMc")->currentFrame(), 2);
    EXPECT_EQ(played("finishSound"), 1u);
    // Tips 2 to 6, six listening spots and the last step each chime once.
    EXPECT_EQ(played("GoodSound"), 5u + 6u + 1u);
    EXPECT_EQ(Cursor::getInstance().getCursor(), nullptr);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(child("tool" + std::to_string(n))->x(), Cursor::kOutOfSight) << n;
}

TEST_F(CheckUpTest, APageTakenOffDuringTheListeningLeavesNoHeartbeatPlaying) {
    playTo(4);
    // Without a heartbeat to begin with, the check after the removal would prove nothing.
    ASSERT_TRUE(SoundPlayControl::soundObj.contains("HeartSound"));
    root->host(nullptr);
    harness.advanceFrames(2);
    EXPECT_FALSE(SoundPlayControl::soundObj.contains("HeartSound"));
    EXPECT_EQ(Cursor::getInstance().getCursor(), nullptr);
}

}  // namespace
}  // namespace tov::test
