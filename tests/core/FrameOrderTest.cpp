/*
 * Pins down the order of work within one tick and the rules for moving a playhead. A tick advances
 * playheads and builds the children their timelines place, then sends enterFrame and
 * frameConstructed, runs the frame scripts, sends exitFrame and calls the renderer. Tests put
 * clips on the stage, attach listeners and scripts that write to the trace, and step with
 * frames(n) or a goto. Clips are either bare, with just a frame count, or get a two-frame timeline
 * whose child is built by the fixture's factory, which also records how far other clips have come.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MovieClip.h"
#include "tests/core/RuntimeFixture.h"

namespace tov::test {
namespace {

// A clip of n frames built in code; children come from a timeline of one layer per entry.
std::shared_ptr<MovieClip> clipWithFrames(const std::string& name, int frames) {
    // With no timeline, the total set here decides where the playhead wraps: three frames give 1,
    // 2, 3, 1. The clip plays without being told to, but only while it is on the stage.
    auto clip = std::make_shared<MovieClip>();
    clip->setName(name);
    clip->setTotalFrames(frames);
    return clip;
}

class FrameOrderTest : public RuntimeFixture {
protected:
    // Builds, for ref "X", a one-frame clip named X and records that, with the frame each
    // watched clip shows at that moment.
    ChildFactory factory = [this](const Placement& p) -> DisplayObject::Ptr {
        // Collects " name@frame" for each watched clip in the order the clips were made, giving
        // text such as "built kid clip@2".
        std::string seen;
        for (const auto& [name, clip] : watched)
            seen += " " + name + "@" + std::to_string(clip->currentFrame());
        record("built " + p.ref + seen);
        return clipWithFrames(p.ref, 1);
    };
    // The factory reads this list when it is called, not when it is set up, so clips added later
    // are seen as well.
    std::vector<std::pair<std::string, std::shared_ptr<MovieClip>>> watched;

    // A playing two-frame clip whose timeline places `placed` on frame 2; frame 2 records its script.
    std::shared_ptr<MovieClip> twoFrameClip(const std::string& name, const std::string& placed) {
        auto timeline = std::make_shared<Timeline>();
        timeline->totalFrames = 2;
        // Has no placement, so the timeline shows no child until frame 2.
        Keyframe empty;
        Keyframe shown;
        shown.frame = 2;
        // The same text serves as ref and as instance name, so getChildByName finds the child by
        // what was asked for.
        shown.placement = Placement{placed, placed, {}};
        timeline->layers.push_back({"l", {empty, shown}});
        auto clip = std::make_shared<MovieClip>(timeline, factory);
        clip->setName(name);
        // The name is copied into the script, because the parameter is only a reference and the
        // script runs long after this call.
        clip->addFrameScript(2, [this, name] { record("script " + name); });
        watched.emplace_back(name, clip);
        return clip;
    }
};

TEST_F(FrameOrderTest, OneTickRunsEnterFrameScriptsExitInThatOrder) {
    auto clip = clipWithFrames("clip", 3);
    stage().addChild(clip);
    clip->addEventListener(Event::ENTER_FRAME,
                           [&](Event&) { record("enterFrame@" + std::to_string(clip->currentFrame())); });
    clip->addEventListener(Event::EXIT_FRAME, [&](Event&) { record("exitFrame"); });
    clip->addFrameScript(2, [&] { record("script2"); });
    runtime.setRenderer([&] { record("render"); });
    // The playhead moves from 1 to 2 before any listener is called, so enterFrame already reads
    // frame 2 and that frame's script runs in the same tick.
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"enterFrame@2", "script2", "exitFrame", "render"}));
}

TEST_F(FrameOrderTest, ScriptsRunOnEveryEntryAndAfterAGotoToTheirFrame) {
    auto clip = clipWithFrames("clip", 3);
    stage().addChild(clip);
    clip->addFrameScript(1, [&] { record("f1"); });
    clip->addFrameScript(3, [&] { record("f3"); });
    frames(6);  // built on 1, then 2,3,1,2,3,1
    // Five entries from six ticks: frame 1 counts once before the playhead first moves and twice
    // after wrapping, frame 3 counts twice.
    EXPECT_EQ(trace, (std::vector<std::string>{"f1", "f3", "f1", "f3", "f1"}));
    trace.clear();
    // No tick is needed here: the goto itself runs the script before it returns.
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
        // The script is added while the clip is still being constructed and off the stage, so it
        // has to be kept until the clip's first tick.
        Linked(std::vector<std::string>& t, int total) {
            setTotalFrames(total);
            addFrameScript(1, [&t] { t.push_back("linked frame 1"); });
        }
    };
    for (int total : {1, 3}) {
        trace.clear();
        auto clip = std::make_shared<Linked>(trace, total);
        stage().addChild(clip);
        // A one-frame clip gets three ticks to show that staying on frame 1 does not run the
        // script again. A three-frame clip gets two, reaching frame 3 without wrapping back to 1,
        // where the script would be due again.
        frames(total == 1 ? 3 : 2);
        EXPECT_EQ(trace, (std::vector<std::string>{"linked frame 1"}))
            << total << " frames: the built frame's script runs once, before the playhead first moves";
        // Leaves the next case to tick with its own clip alone.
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
    // A single tick covers both scripts: the playhead reaches 2, its script jumps to 4, and the
    // script of frame 4 runs before the tick ends.
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"f2", "f4"}));
    EXPECT_EQ(clip->currentFrame(), 4);
}

TEST_F(FrameOrderTest, OffStageClipsDoNotAdvance) {
    auto clip = clipWithFrames("clip", 4);
    // The clip was never added to the stage, so the ticks pass it by.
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
    // Frame 9 has no label of its own. currentLabel looks back to "end" on frame 8, while
    // currentFrameLabel answers for the exact frame and is empty.
    clip->gotoAndStop(9);
    EXPECT_EQ(clip->currentLabel(), "end") << "the nearest label before";
    EXPECT_EQ(clip->currentFrameLabel(), "");
    // An unknown label leaves the playhead where it was and only logs.
    clip->gotoAndStop("nowhere");
    EXPECT_EQ(clip->currentFrame(), 9);
    EXPECT_TRUE(log.contains("unknown frame label \"nowhere\""));
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 10) << "clamped to the last frame";
    clip->gotoAndStop(-3);
    EXPECT_EQ(clip->currentFrame(), 1);
    // Stepping back from frame 1 stays there and does not wrap to frame 10.
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(FrameOrderTest, ThrowingScriptIsLoggedAndTheTickGoesOn) {
    LogCapture log;
    auto clip = clipWithFrames("clip", 2);
    stage().addChild(clip);
    clip->addFrameScript(2, [] { throw std::runtime_error("broken script"); });
    clip->addEventListener(Event::EXIT_FRAME, [&](Event&) { record("exit"); });
    // One tick brings the clip to frame 2, where the script throws. The exception must not leave
    // the tick, or exitFrame would be lost.
    frames(1);
    EXPECT_TRUE(log.contains("broken script"));
    EXPECT_EQ(trace, (std::vector<std::string>{"exit"}));
}

TEST_F(FrameOrderTest, FrameConstructedFollowsTheNewChildrenAndPrecedesTheFrameScripts) {
    auto clip = twoFrameClip("clip", "kid");
    stage().addChild(clip);
    clip->addEventListener(Event::ENTER_FRAME, [&](Event&) { record("enterFrame"); });
    // This is the earliest event after enterFrame at which code can rely on the frame's new
    // children before frame scripts run. The child is in fact built even before enterFrame, with
    // the playhead already on 2.
    clip->addEventListener(Event::FRAME_CONSTRUCTED, [&](Event&) {
        record(std::string("frameConstructed, kid ") + (clip->getChildByName("kid") ? "there" : "missing"));
    });
    clip->addEventListener(Event::EXIT_FRAME, [&](Event&) { record("exitFrame"); });
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"built kid clip@2", "enterFrame",
                                               "frameConstructed, kid there", "script clip", "exitFrame"}));
}

TEST_F(FrameOrderTest, FrameConstructedReachesEveryListener) {
    // Who listens, and whether enterFrame reaches it too: a clip placed in this tick gets only
    // frameConstructed.
    struct Listener {
        std::string name;
        std::shared_ptr<DisplayObject> object;
        bool getsEnterFrame;
    };
    std::vector<std::string> got;
    auto listen = [&](DisplayObject& o, const std::string& name) {
        // Both name and type are captured by value, as the listeners outlive this call and the
        // loop.
        for (const char* type : {Event::ENTER_FRAME, Event::FRAME_CONSTRUCTED})
            o.addEventListener(type, [&got, name, type](Event&) { got.push_back(name + " " + type); });
    };
    // The clip the parent's timeline places in the tick starts listening when it is built.
    factory = [&](const Placement& p) -> DisplayObject::Ptr {
        // This factory must be in place before twoFrameClip passes it to the parent clip.
        // Listening starts here because the clip does not exist before the tick.
        auto placed = clipWithFrames(p.ref, 2);
        listen(*placed, "the clip placed in this tick");
        return placed;
    };
    auto parent = twoFrameClip("parent", "placed");
    auto child = clipWithFrames("child", 3);
    parent->addChild(child);
    stage().addChild(parent);
    auto onStage = box("sprite", 10);
    stage().addChild(onStage);
    std::vector<Listener> listeners = {
        {"stage", runtime.stagePtr(), true},
        {"parent", parent, true},
        {"child", child, true},
        {"a sprite on the stage", onStage, true},
        {"a sprite off the stage", box("off", 10), true},
    };
    for (auto& l : listeners) listen(*l.object, l.name);
    // The sprite is a temporary that ends with this statement, so its listeners must not be called
    // in the tick; the total at the end would show it.
    listen(*box("gone", 10), "a sprite that listened and is gone");
    frames(1);
    ASSERT_TRUE(parent->getChildByName("placed"));
    // Added after the loop that attaches listeners, since it has no object to attach to. Only its
    // name and flag are used for counting.
    listeners.push_back({"the clip placed in this tick", nullptr, false});
    for (const auto& l : listeners) {
        int enterFrames = static_cast<int>(std::count(got.begin(), got.end(), l.name + " enterFrame"));
        int constructed = static_cast<int>(std::count(got.begin(), got.end(), l.name + " frameConstructed"));
        EXPECT_EQ(enterFrames, l.getsEnterFrame ? 1 : 0) << l.name;
        EXPECT_EQ(constructed, 1) << l.name;
    }
    // Six listeners with two events each make 12, less the one enterFrame the placed clip does not
    // get: 11. An entry from the sprite that is gone would raise the total.
    EXPECT_EQ(got.size(), 2 * listeners.size() - 1);
}

TEST_F(FrameOrderTest, PlayheadsAdvanceChildrenBeforeParentsAndScriptsRunParentsFirst) {
    // parent > child > grandchild, each playing, each placing a new clip on its frame 2. What a
    // placement sees shows who has already advanced.
    auto parent = twoFrameClip("parent", "P");
    // Created from the outside in, which fixes the order of names in each "built" line.
    auto child = twoFrameClip("child", "C");
    auto grandchild = twoFrameClip("grandchild", "G");
    child->addChild(grandchild);
    parent->addChild(child);
    stage().addChild(parent);
    // The frame numbers tell the order: when G is built only the grandchild is on 2, and when P is
    // built all three are. The scripts wait until every playhead has moved and then run from the
    // parent down.
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "built G parent@1 child@1 grandchild@2",
                         "built C parent@1 child@2 grandchild@2",
                         "built P parent@2 child@2 grandchild@2",
                         "script parent",
                         "script child",
                         "script grandchild",
                     }));
}

}  // namespace
}  // namespace tov::test
