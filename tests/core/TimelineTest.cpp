/*
 * Checks how a timeline turns keyframes into children of a clip: when an instance is kept,
 * rebuilt, moved or skipped. Helpers build keyframes and layers in code, and parentOf makes a clip
 * from them and puts it on the stage. Most movement is by goto on a stopped parent, which updates
 * the children at once; only the test of start order lets the scheduler tick.
 */
#include <memory>

#include "platform/core/MovieClip.h"
#include "tests/core/RuntimeFixture.h"

namespace tov::test {
namespace {

// Timelines built in code: ref "clip" builds a 3-frame MovieClip, anything else a Sprite.
class TimelineTest : public RuntimeFixture {
protected:
    int built = 0;
    ChildFactory factory = [this](const Placement& p) -> DisplayObject::Ptr {
        ++built;
        if (p.ref == "clip") {
            auto c = std::make_shared<MovieClip>();
            c->setTotalFrames(3);
            return c;
        }
        // A null result stands for a reference that cannot be built; the timeline logs it and goes
        // on without a child.
        if (p.ref == "missing") return nullptr;
        return std::make_shared<Sprite>();
    };

    static Keyframe key(int frame, int duration, std::string ref, std::string name, double x = 0,
                        bool tween = false) {
        Keyframe k;
        k.frame = frame;
        k.duration = duration;
        // The placement has to be set before its props are touched, as a keyframe starts without
        // one.
        k.placement = Placement{std::move(ref), std::move(name), {}};
        k.placement->props.x = x;
        k.tween = tween;
        return k;
    }
    // A keyframe without a placement empties its layer for the given frames, so a child shown
    // before it is removed.
    static Keyframe blank(int frame, int duration) {
        Keyframe k;
        k.frame = frame;
        k.duration = duration;
        return k;
    }
    std::shared_ptr<MovieClip> parentOf(std::vector<TimelineLayer> layers, int total) {
        auto t = std::make_shared<Timeline>();
        t->totalFrames = total;
        t->layers = std::move(layers);
        auto clip = std::make_shared<MovieClip>(t, factory);
        // The clip plays as soon as it is on the stage, so tests that step by goto stop it first.
        // Children of frame 1 are there without a tick.
        stage().addChild(clip);
        return clip;
    }
};

TEST_F(TimelineTest, InstanceKeepsIdentityAcrossKeyframesAndIsRebuiltAfterLeaving) {
    // Layer 0: "kid" on frames 1-2 and 3-4 (two keyframes, same ref and name), nothing on 5, back on 6.
    auto parent = parentOf({{"l",
                             {key(1, 2, "clip", "kid", 0), key(3, 2, "clip", "kid", 50), blank(5, 1),
                              key(6, 1, "clip", "kid", 0)}}},
                           6);
    parent->stop();
    auto kid = parent->getChild<MovieClip>("kid");
    ASSERT_TRUE(kid);
    int clicks = 0;
    kid->addEventListener("poke", [&](Event&) { ++clicks; });
    // Moves the child off frame 1, so a rebuilt one, which would start at 1, can be told from the
    // kept one.
    kid->gotoAndStop(2);
    parent->gotoAndStop(3);
    auto same = parent->getChild<MovieClip>("kid");
    EXPECT_EQ(same, kid);
    EXPECT_EQ(same->currentFrame(), 2) << "its own playhead survives";
    EXPECT_DOUBLE_EQ(same->x(), 50) << "the new keyframe's transform applies";
    same->dispatchEvent("poke");
    EXPECT_EQ(clicks, 1) << "its listeners survive";
    parent->gotoAndStop(5);
    EXPECT_EQ(parent->getChildByName("kid"), nullptr);
    parent->gotoAndStop(6);
    auto rebuilt = parent->getChild<MovieClip>("kid");
    ASSERT_TRUE(rebuilt);
    // The old instance is still held by kid, so the new one cannot share its address and the
    // comparison is meaningful.
    EXPECT_NE(rebuilt, kid);
    EXPECT_EQ(rebuilt->currentFrame(), 1);
}

TEST_F(TimelineTest, ADifferentNameOrSymbolIsANewInstance) {
    auto parent =
        parentOf({{"l", {key(1, 1, "clip", "a"), key(2, 1, "clip", "b"), key(3, 1, "sprite", "b")}}}, 3);
    parent->stop();
    auto a = parent->getChildByName("a");
    parent->gotoAndStop(2);
    auto b = parent->getChildByName("b");
    EXPECT_NE(a, b);
    // The name is still "b" but the ref changes from "clip" to "sprite", which alone is enough for
    // a new instance. The old one leaves, so one child remains.
    parent->gotoAndStop(3);
    EXPECT_NE(parent->getChildByName("b"), b);
    EXPECT_EQ(parent->numChildren(), 1);
}

TEST_F(TimelineTest, MotionTweenInterpolatesAndGotoIntoTheMiddleShowsIt) {
    auto parent = parentOf({{"l", {key(1, 10, "sprite", "m", 0, true), key(11, 1, "sprite", "m", 100)}}}, 11);
    parent->stop();
    auto m = parent->getChildByName("m");
    // The tween runs from frame 1 to the next keyframe on 11. Frame 6 is 5 of 10 steps along, so x
    // is 0 + 0.5 * 100 = 50.
    parent->gotoAndStop(6);
    EXPECT_DOUBLE_EQ(m->x(), 50);
    parent->gotoAndStop(11);
    EXPECT_DOUBLE_EQ(m->x(), 100);
    EXPECT_EQ(parent->getChildByName("m"), m);
}

TEST_F(TimelineTest, LayersKeepTheirDepthOrder) {
    auto parent = parentOf(
        {{"back", {blank(1, 1), key(2, 1, "sprite", "back")}}, {"front", {key(1, 2, "sprite", "front")}}}, 2);
    parent->stop();
    // "back" is placed only now, after "front" already exists, yet it goes below it: depth follows
    // the order of the layers and not the order of placing.
    parent->gotoAndStop(2);
    EXPECT_EQ(parent->getChildAt(0)->name(), "back");
    EXPECT_EQ(parent->getChildAt(1)->name(), "front");
}

TEST_F(TimelineTest, PlacedClipsStartNextTickAndTheirScriptsRunAfterTheParents) {
    auto parent = parentOf({{"l", {blank(1, 1), key(2, 1, "clip", "kid")}}}, 2);
    parent->addFrameScript(2, [&] {
        record("parent2");
        // The parent's script runs after its frame's children are placed, so it can already reach
        // the new clip and give it a script.
        if (auto kid = parent->getChild<MovieClip>("kid")) {
            kid->addFrameScript(2, [&] { record("kid2"); });
            record("kid exists");
        }
    });
    frames(1);
    auto kid = parent->getChild<MovieClip>("kid");
    ASSERT_TRUE(kid);
    EXPECT_EQ(kid->currentFrame(), 1) << "placed this tick: not advanced";
    // Otherwise the parent would wrap to frame 1, where the layer is blank, and the child would be
    // removed before reaching its frame 2.
    parent->stop();
    frames(1);
    EXPECT_EQ(kid->currentFrame(), 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent2", "kid exists", "kid2"}));
}

TEST_F(TimelineTest, AnUnbuildableReferenceIsLoggedAndSkipped) {
    // Must exist before parentOf, because frame 1 is built in there and the message is logged at
    // that point.
    LogCapture log;
    auto parent = parentOf({{"l", {key(1, 1, "missing", "ghost")}}}, 1);
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_TRUE(log.contains("cannot build \"missing\""));
}

}  // namespace
}  // namespace tov::test
