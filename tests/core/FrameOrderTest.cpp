#include <memory>

#include "platform/core/MovieClip.h"
#include "tests/core/RuntimeFixture.h"

namespace tov::test {
namespace {

// A clip of n frames built in code; children come from a timeline of one layer per entry.
std::shared_ptr<MovieClip> clipWithFrames(const std::string& name, int frames) {
    auto clip = std::make_shared<MovieClip>();
    clip->setName(name);
    clip->setTotalFrames(frames);
    return clip;
}

class FrameOrderTest : public RuntimeFixture {};

TEST_F(FrameOrderTest, OneTickRunsEnterFrameScriptsExitInThatOrder) {
    auto clip = clipWithFrames("clip", 3);
    stage().addChild(clip);
    clip->addEventListener(Event::ENTER_FRAME,
                           [&](Event&) { record("enterFrame@" + std::to_string(clip->currentFrame())); });
    clip->addEventListener(Event::EXIT_FRAME, [&](Event&) { record("exitFrame"); });
    clip->addFrameScript(2, [&] { record("script2"); });
    runtime.setRenderer([&] { record("render"); });
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"enterFrame@2", "script2", "exitFrame", "render"}));
}

TEST_F(FrameOrderTest, ScriptsRunOnEveryEntryAndAfterAGotoToTheirFrame) {
    auto clip = clipWithFrames("clip", 3);
    stage().addChild(clip);
    clip->addFrameScript(1, [&] { record("f1"); });
    clip->addFrameScript(3, [&] { record("f3"); });
    frames(6);  // built on 1, then 2,3,1,2,3,1
    EXPECT_EQ(trace, (std::vector<std::string>{"f1", "f3", "f1", "f3", "f1"}));
    trace.clear();
    clip->gotoAndStop(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"f3"})) << "a goto runs the script at once";
    clip->gotoAndStop(3);
    EXPECT_EQ(trace.size(), 1u) << "a goto to the frame shown changes nothing";
    frames(2);
    EXPECT_EQ(trace.size(), 1u) << "a stopped clip stays";
}

TEST_F(FrameOrderTest, StopOnTheLastFrameStaysThere) {
    auto clip = clipWithFrames("clip", 3);
    stage().addChild(clip);
    clip->addFrameScript(3, [&] { clip->stop(); });
    frames(5);
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST_F(FrameOrderTest, ConstructorScriptForFrameOneRuns) {
    struct Linked : MovieClip {
        Linked(std::vector<std::string>& t, int total) {
            setTotalFrames(total);
            addFrameScript(1, [&t] { t.push_back("linked frame 1"); });
        }
    };
    for (int total : {1, 3}) {
        trace.clear();
        auto clip = std::make_shared<Linked>(trace, total);
        stage().addChild(clip);
        frames(total == 1 ? 3 : 2);
        EXPECT_EQ(trace, (std::vector<std::string>{"linked frame 1"}))
            << total << " frames: the built frame's script runs once, before the playhead first moves";
        stage().removeChild(clip.get());
    }
}

TEST_F(FrameOrderTest, GotoInsideAFrameScriptRunsTheTargetScript) {
    auto clip = clipWithFrames("clip", 5);
    stage().addChild(clip);
    clip->addFrameScript(2, [&] {
        record("f2");
        clip->gotoAndStop(4);
    });
    clip->addFrameScript(4, [&] { record("f4"); });
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"f2", "f4"}));
    EXPECT_EQ(clip->currentFrame(), 4);
}

TEST_F(FrameOrderTest, OffStageClipsDoNotAdvance) {
    auto clip = clipWithFrames("clip", 4);
    frames(2);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(FrameOrderTest, LabelsAndBadFrameInput) {
    LogCapture log;
    auto clip = clipWithFrames("clip", 10);
    clip->addFrameLabel("start", 1);
    clip->addFrameLabel("end", 8);
    stage().addChild(clip);
    clip->gotoAndStop("end");
    EXPECT_EQ(clip->currentFrame(), 8);
    EXPECT_EQ(clip->currentLabel(), "end");
    clip->gotoAndStop(9);
    EXPECT_EQ(clip->currentLabel(), "end") << "the nearest label before";
    EXPECT_EQ(clip->currentFrameLabel(), "");
    clip->gotoAndStop("nowhere");
    EXPECT_EQ(clip->currentFrame(), 9);
    EXPECT_TRUE(log.contains("unknown frame label \"nowhere\""));
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 10) << "clamped to the last frame";
    clip->gotoAndStop(-3);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(FrameOrderTest, ThrowingScriptIsLoggedAndTheTickGoesOn) {
    LogCapture log;
    auto clip = clipWithFrames("clip", 2);
    stage().addChild(clip);
    clip->addFrameScript(2, [] { throw std::runtime_error("broken script"); });
    clip->addEventListener(Event::EXIT_FRAME, [&](Event&) { record("exit"); });
    frames(1);
    EXPECT_TRUE(log.contains("broken script"));
    EXPECT_EQ(trace, (std::vector<std::string>{"exit"}));
}

}  // namespace
}  // namespace tov::test
