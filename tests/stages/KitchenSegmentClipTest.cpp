#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SalonSceneFixture.h"
#include "stages/KitchenMixingBowl.h"
#include "stages/KitchenPan.h"

namespace tov::test {
namespace {

// A kitchen scene that records which of its steps the clips call, and when.
class StepRecorder : public MovieClip, public KitchenSteps {
public:
    struct Call {
        std::string step;
        double atMs;
    };

    StageSounds& sounds() override { return _sounds; }
    void sttepthree18() override { record("sttepthree18"); }
    void sttepthree19() override { record("sttepthree19"); }
    void sttepthree20() override { record("sttepthree20"); }
    void sttepthree22() override { record("sttepthree22"); }
    void sttepthree24() override { record("sttepthree24"); }
    void sttepthree26() override { record("sttepthree26"); }
    void sttepthree27() override { record("sttepthree27"); }
    void sttepthree28() override { record("sttepthree28"); }
    void sttepthree29() override { record("sttepthree29"); }
    void sttepthree42() override { record("sttepthree42"); }
    void sttepthree43() override { record("sttepthree43"); }
    void sttepthree44() override { record("sttepthree44"); }
    void sttepthree45() override { record("sttepthree45"); }
    void sttepthree52() override { record("sttepthree52"); }
    void dreamFun1() override { record("dreamFun1"); }

    std::vector<Call> calls;

private:
    void record(const char* step) { calls.push_back({step, Scheduler::current().nowMs()}); }
    StageSounds _sounds{[] { return true; }};
};

std::shared_ptr<MovieClip> framesClip(const std::string& name, int frames) {
    auto clip = std::make_shared<MovieClip>();
    clip->setTotalFrames(frames);
    clip->setName(name);
    clip->stop();
    return clip;
}

// The scene with the panel page around the clip: the rows and ingredient bowls on the panel,
// the single ingredients and the guide in the scene.
class KitchenClipsTest : public SalonSceneTest {
protected:
    void SetUp() override {
        scene = std::make_shared<StepRecorder>();
        panel = framesClip("panMc", 5);
        for (const char* name : {"opt01", "opt02"}) panel->addChild(framesClip(name, 18));
        for (const char* name : {"bowlmc12", "bowlmc13", "bowlmc14"}) panel->addChild(framesClip(name, 4));
        for (const char* name : {"opt03", "opt04", "opt05"}) scene->addChild(framesClip(name, 4));
        scene->addChild(framesClip("arrowMc", 65));
        scene->addChild(panel);
        root->addChild(scene);
    }

    // The clip as its registered class, over blank frames.
    static std::shared_ptr<KitchenSegmentClip> make(const std::string& linkage, int frames) {
        auto timeline = std::make_shared<Timeline>();
        timeline->totalFrames = frames;
        return std::dynamic_pointer_cast<KitchenSegmentClip>(
            LinkageRegistry::instance().find(linkage)->make({linkage, timeline, {}}));
    }
    std::shared_ptr<KitchenSegmentClip> place(const std::string& linkage, int frames) {
        auto clip = make(linkage, frames);
        if (clip) panel->addChild(clip);
        return clip;
    }

    int frameAt(const std::string& path) const {
        auto c = std::dynamic_pointer_cast<MovieClip>(scene->getChildByPath(path));
        return c ? c->currentFrame() : -1;
    }
    double now() { return harness.runtime().scheduler().nowMs(); }
    // Runs frames until the clip stops; false if it still plays after maxFrames.
    bool playToStop(MovieClip& clip, int maxFrames = 200) {
        return harness.advanceUntil([&] { return !clip.isPlaying(); }, maxFrames);
    }
    std::vector<std::string> callsSince(double ms) const {
        std::vector<std::string> out;
        for (const auto& c : scene->calls)
            if (c.atMs >= ms) out.push_back(c.step);
        return out;
    }

    std::shared_ptr<StepRecorder> scene;
    std::shared_ptr<MovieClip> panel;
};

struct SegmentEnd {
    int last;
    const char* changed;  // path from the scene of the child the end changes
    int changedFrame;     // its frame afterwards
    const char* sound;
    std::size_t sounds;  // requests of that sound on the way
    double delayMs;      // from the end to the next step
    const char* next;
    bool praise;
};

// The stirring: its frames and counted moves, the step after it, the guide that shows it.
struct Stirring {
    int first, last, moves;
    double delayMs;
    const char* next;
    int guideFrame;
    std::size_t mixerSounds;
};

struct ClipCase {
    const char* linkage;
    int frames;
    std::vector<SegmentEnd> ends;
    Stirring stir;
};

std::ostream& operator<<(std::ostream& out, const ClipCase& c) {
    return out << c.linkage;
}

const ClipCase kPan{"KitchenPan",
                    585,
                    {{26, "panMc.opt01", 2, "mix", 1, 500, "sttepthree18", false},
                     {115, "panMc.opt02", 2, "dsound", 3, 500, "sttepthree19", false},
                     {198, "opt03", 2, "mix", 1, 3000, "sttepthree20", true},
                     {221, "panMc.opt01", 3, "mix", 1, 500, "sttepthree18", false},
                     {252, "panMc.opt02", 3, "mix", 1, 500, "sttepthree22", false},
                     {284, "panMc.opt01", 4, "mix", 1, 500, "sttepthree18", false},
                     {307, "panMc.opt02", 4, "mix", 1, 3000, "sttepthree24", true},
                     {330, "panMc.opt01", 5, "mix", 1, 500, "sttepthree26", false},
                     {391, "opt04", 2, "cut", 4, 500, "sttepthree27", false},
                     {449, "opt05", 2, "cut", 4, 500, "sttepthree18", false},
                     {531, "panMc.opt02", 5, "dsound", 3, 3000, "sttepthree28", true}},
                    {532, 584, 52, 500, "sttepthree29", 64, 6}};
const ClipCase kMixingBowl{"KitchenMixingBowl",
                           180,
                           {{26, "panMc.bowlmc12", 4, "mix", 1, 800, "sttepthree42", false},
                            {58, "panMc.bowlmc13", 4, "mix", 1, 800, "sttepthree43", false},
                            {127, "panMc.bowlmc14", 4, "dsound", 3, 800, "sttepthree44", false}},
                           {128, 179, 51, 800, "sttepthree45", 65, 11}};

class KitchenClipSegmentsTest : public KitchenClipsTest, public ::testing::WithParamInterface<ClipCase> {};

// Plays every segment in turn: each stops on its last frame, changes its child there, asks for
// its sounds on the way and calls the next step only after its delay.
TEST_P(KitchenClipSegmentsTest, EachSegmentStopsOnItsLastFrameAndCallsTheNextStepAfterItsDelay) {
    const ClipCase& c = GetParam();
    auto clip = place(c.linkage, c.frames);
    ASSERT_TRUE(clip);
    harness.advanceFrames(10);
    EXPECT_EQ(clip->currentFrame(), 1) << "rests on frame 1 until a segment is asked for";
    for (const SegmentEnd& end : c.ends) {
        SCOPED_TRACE("segment ending on " + std::to_string(end.last));
        backend.clearEvents();
        ASSERT_TRUE(clip->playSegment());
        EXPECT_FALSE(clip->playSegment()) << "a second start while it plays";
        ASSERT_TRUE(playToStop(*clip));
        EXPECT_EQ(clip->currentFrame(), end.last);
        EXPECT_EQ(frameAt(end.changed), end.changedFrame);
        EXPECT_EQ(played(end.sound), end.sounds);
        const double endedAt = now();
        harness.advanceMs(end.delayMs - 40);
        EXPECT_EQ(callsSince(endedAt),
                  end.praise ? std::vector<std::string>{"dreamFun1"} : std::vector<std::string>{});
        harness.advanceMs(80);
        EXPECT_EQ(callsSince(endedAt).back(), end.next);
        EXPECT_EQ(clip->currentFrame(), end.last) << "stays until the next segment is asked for";
    }
    // The last ingredient hands over the spoon at once and shows where to stir.
    const double handedAt = now();
    ASSERT_TRUE(clip->playSegment());
    ASSERT_TRUE(playToStop(*clip));
    EXPECT_EQ(clip->currentFrame(), c.stir.first);
    EXPECT_EQ(callsSince(handedAt), std::vector<std::string>{"sttepthree52"});
    EXPECT_EQ(frameAt("arrowMc"), c.stir.guideFrame);
    EXPECT_FALSE(clip->playSegment()) << "the stirring is not played";
    harness.advanceFrames(20);
    EXPECT_EQ(clip->currentFrame(), c.stir.first);
}

// The stirring takes exactly its number of counted moves; only then, after the delay, the next step.
TEST_P(KitchenClipSegmentsTest, StirringEndsOnTheLastCountedMove) {
    const ClipCase& c = GetParam();
    auto clip = place(c.linkage, c.frames);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->stir()) << "no stirring before the ingredients are in";
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop(c.stir.first);
    scene->calls.clear();
    backend.clearEvents();
    EXPECT_FALSE(clip->pickUp()) << "not before the stirring is done";
    for (int move = 1; move < c.stir.moves; ++move) ASSERT_FALSE(clip->stir()) << "move " << move;
    harness.advanceMs(5000);
    EXPECT_TRUE(scene->calls.empty()) << "one move short";
    EXPECT_TRUE(clip->stir());
    EXPECT_EQ(clip->currentFrame(), c.stir.last);
    EXPECT_EQ(played("mixer"), c.stir.mixerSounds);
    EXPECT_FALSE(clip->stir()) << "a move after the end counts for nothing";
    EXPECT_EQ(clip->currentFrame(), c.stir.last);
    const double stirredAt = now();
    harness.advanceMs(c.stir.delayMs - 40);
    EXPECT_TRUE(scene->calls.empty());
    harness.advanceMs(80);
    EXPECT_EQ(callsSince(stirredAt), std::vector<std::string>{c.stir.next});
    EXPECT_FALSE(clip->playSegment());
    EXPECT_TRUE(clip->pickUp());
    EXPECT_EQ(clip->currentFrame(), c.stir.last + 1);
    EXPECT_FALSE(clip->pickUp());
    harness.advanceFrames(10);
    EXPECT_EQ(clip->currentFrame(), c.stir.last + 1);
}

// A clip taken off the scene before its delayed step calls nothing, and does not crash.
TEST_P(KitchenClipSegmentsTest, AClipGoneBeforeItsDelayCallsNothing) {
    const ClipCase& c = GetParam();
    auto clip = place(c.linkage, c.frames);
    ASSERT_TRUE(clip->playSegment()) << "asked for before its first frame has run";
    ASSERT_TRUE(playToStop(*clip));
    ASSERT_EQ(clip->currentFrame(), c.ends.front().last);
    panel->removeChild(clip.get());
    clip.reset();
    harness.advanceMs(4000);
    EXPECT_TRUE(scene->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Clips, KitchenClipSegmentsTest, ::testing::Values(kPan, kMixingBowl),
                         [](const auto& info) { return std::string(info.param.linkage); });

// The game's drawing of both clips: built as their classes, long enough for every segment, the
// first segment stopping where the class says, and the stirring turning the food one step per move.
TEST_P(KitchenClipSegmentsTest, TheGameLibraryDrawsTheClipForItsSegments) {
    const ClipCase& c = GetParam();
    auto library = gameLibrary();
    ASSERT_TRUE(library);
    auto clip = library->createAs<KitchenSegmentClip>(c.linkage);
    ASSERT_TRUE(clip) << c.linkage << " is not built as its class";
    EXPECT_EQ(clip->totalFrames(), c.frames);
    EXPECT_EQ(clip->stirFirst(), c.stir.first);
    EXPECT_EQ(clip->stirLast(), c.stir.last);
    panel->addChild(clip);
    ASSERT_TRUE(clip->playSegment());
    ASSERT_TRUE(playToStop(*clip));
    EXPECT_EQ(clip->currentFrame(), c.ends.front().last);
    // Layer 1 is the first ingredient, in from the first segment on.
    auto first = clip->layerObject(1);
    ASSERT_TRUE(first);
    clip->gotoAndStop(c.stir.first);
    const double before = first->alpha() + first->rotation();
    clip->stir();
    EXPECT_EQ(clip->layerObject(1), first) << "the same piece throughout the stirring";
    EXPECT_NE(first->alpha() + first->rotation(), before) << "a counted move shows";
    clip->gotoAndStop(c.frames);
    EXPECT_FALSE(clip->layerObject(0)) << "in the hand, not in its place";
}

TEST_F(KitchenClipsTest, WithoutASceneAboveTheClipPlaysItsSegmentsSilently) {
    auto lone = make("KitchenPan", 585);
    ASSERT_TRUE(lone);
    root->addChild(lone);
    ASSERT_TRUE(lone->playSegment());
    ASSERT_TRUE(playToStop(*lone));
    EXPECT_EQ(lone->currentFrame(), 26);
    harness.advanceMs(1000);
    EXPECT_EQ(played("mix"), 0u);
    EXPECT_TRUE(scene->calls.empty());
}

}  // namespace
}  // namespace tov::test
