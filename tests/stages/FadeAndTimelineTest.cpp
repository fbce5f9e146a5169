/*
 * Checks two helpers that work frame by frame: DarkScene, a cover that fades to dark and back over
 * the stage, and ClipTimeline, which plays a clip to a given frame, stops it there and calls back
 * once. A Harness advances the frames while the tests note the frame at which an event or callback
 * arrives, so timing is checked as well as order. One cover serves a stage for fade after fade, so
 * the listeners added in SetUp hear each fade of a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/MovieClip.h"
#include "platform/core/Stage.h"
#include "platform/host/Harness.h"
#include "stages/ClipTimeline.h"
#include "stages/DarkEvent.h"
#include "stages/DarkScene.h"

namespace tov {
namespace {

class DarkSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* type : {DarkEvent::DARK_OVER, DarkEvent::LIGHT_OVER})
            cover->addEventListener(type, [this, type](Event&) { seen.push_back({type, frames}); });
    }
    // Runs frames until the fade is over; the number of frames it took.
    int runFade(int cap = 1000) {
        // The count restarts at 0 for each run and goes up after the frame has run, so an event
        // raised during the first frame is noted as 0. The cap ends the loop if the fade does not.
        for (frames = 0; frames < cap && cover->fading(); ++frames) h.advanceFrames(1);
        return frames;
    }

    struct Seen {
        std::string type;
        int frame;
    };
    Harness h;
    std::shared_ptr<DarkScene> cover = DarkScene::getInstanse(h.runtime().stagePtr());
    std::vector<Seen> seen;
    int frames = 0;
};

TEST_F(DarkSceneTest, OneFadeAnnouncesDarkOnceAndLightOnceThenLeavesTheStage) {
    // A step of 0.01 a frame needs about 1 / 0.01 = 100 frames to reach full dark and as many to
    // clear.
    cover->dark(0.01);
    ASSERT_EQ(cover->parent(), &h.stage());
    EXPECT_EQ(h.stage().getChildIndex(cover.get()), h.stage().numChildren() - 1) << "on top";
    const int took = runFade();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, DarkEvent::DARK_OVER);
    EXPECT_EQ(seen[1].type, DarkEvent::LIGHT_OVER);
    EXPECT_NEAR(seen[0].frame, 99, 2) << "about 100 frames in";
    EXPECT_NEAR(took, 200, 3) << "and as many out";
    EXPECT_EQ(cover->parent(), nullptr);
    EXPECT_GE(cover->getBounds(nullptr).width, 1280);
}

TEST_F(DarkSceneTest, TheNextFadeAnnouncesItsDarkMomentAgain) {
    cover->dark(0.05);
    runFade();
    // Only the second fade's events are left to count. A dark moment still marked as announced
    // from the first fade would leave one event instead of two.
    seen.clear();
    cover->dark(0.05);
    runFade();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, DarkEvent::DARK_OVER);
}

TEST_F(DarkSceneTest, OneStageHasOneCoverAndAnotherStageItsOwn) {
    EXPECT_EQ(DarkScene::getInstanse(h.runtime().stagePtr()), cover);
    auto other = std::make_shared<Stage>();
    EXPECT_NE(DarkScene::getInstanse(other), cover);
}

TEST_F(DarkSceneTest, AStepThatIsNotPositiveStartsNothing) {
    // A step of 0 would never get darker, so the cover must not even join the stage.
    cover->dark(0);
    EXPECT_FALSE(cover->fading());
    EXPECT_EQ(cover->parent(), nullptr);
}

// A ten-frame clip on the stage, playing to a frame.
class ClipTimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        clip->setTotalFrames(10);
        // The clip starts out stopped, so any playing is the timeline's doing.
        clip->stop();
        h.stage().addChild(clip);
    }
    Harness h;
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>();
    int calls = 0;
    int calledAt = 0;
    std::function<void()> count = [this] {
        ++calls;
        calledAt = clip->currentFrame();
    };
};

struct TimelineCase {
    const char* what;
    int start;
    int finish;
    int stopsOn;
};

class ClipTimelineCaseTest : public ClipTimelineTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(ClipTimelineCaseTest, StopsOnTheFinishAndCallsOnce) {
    ClipTimeline::init(clip, count, GetParam().start, GetParam().finish);
    // 40 frames are four times the clip's length, enough for a clip that failed to stop to come
    // round and call again.
    h.advanceFrames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledAt, GetParam().stopsOn);
    EXPECT_EQ(clip->currentFrame(), GetParam().stopsOn);
    EXPECT_FALSE(clip->isPlaying());
}

// A finish of -1 or 0 means the last frame, here 10. A start past the finish, 8 to 5, still ends
// on 5.
INSTANTIATE_TEST_SUITE_P(Cases, ClipTimelineCaseTest,
                         ::testing::Values(TimelineCase{"ToAFrame", 3, 7, 7},
                                           TimelineCase{"ToTheLastFrame", 2, -1, 10},
                                           TimelineCase{"ZeroMeansTheLast", 1, 0, 10},
                                           TimelineCase{"StartedPastTheFinish", 8, 5, 5},
                                           TimelineCase{"StartedOnTheLast", 10, -1, 10}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ClipTimelineTest, WaitsForTheFrame) {
    ClipTimeline::init(clip, count, 1, 6);
    // Three frames on from frame 1 is still short of frame 6.
    h.advanceFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(clip->isPlaying());
}

}  // namespace
}  // namespace tov
