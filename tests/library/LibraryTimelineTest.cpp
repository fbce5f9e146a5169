/*
 * Plays and jumps through clips built from one JSON text and checks what their timelines put on
 * stage. The recurring question is whether a child stays the same object across keyframes or is
 * replaced, which the tests settle by comparing pointers. Others compare tweened values with
 * samples worked out beforehand, and check text fields, shared SVG documents and the answer to an
 * unknown name. Clips that have to advance are put on the runtime's stage, whose scheduler
 * frames() drives.
 */
#include <cmath>

#include "platform/render/SvgArt.h"
#include "platform/render/TextField.h"
#include "tests/library/LibraryFixture.h"

namespace tov::test {
namespace {

// "Kid" is a three-frame clip; the others place it in the ways the tests look at.
const char* kTimelines = R"({
  "styles": {"big": {"size": 30, "bold": true, "color": "#FFFFFF"}},
  "symbols": [
    {"linkage": "Kid", "frames": 3, "layers": [{"name": "art", "keyframes": [{"frame": 1, "art": "kit/ui.svg#kit_lock"}]}]},
    {"linkage": "Parent", "frames": 6, "autoplay": false, "layers": [{"name": "kids", "keyframes": [
      {"frame": 1, "hold": 2, "symbol": "Kid", "name": "kid"},
      {"frame": 3, "hold": 2, "symbol": "Kid", "name": "kid", "x": 50},
      {"frame": 5},
      {"frame": 6, "symbol": "Kid", "name": "kid"}
    ]}]},
    {"linkage": "Crowd", "frames": 6, "autoplay": false, "layers": [{"name": "all", "keyframes": [
      {"frame": 1, "hold": 2, "elements": [{"art": "kit/ui.svg#kit_tile_card", "name": "bg"}, {"symbol": "Kid", "name": "a"},
                                           {"symbol": "Kid", "name": "b"}]},
      {"frame": 3, "hold": 2, "elements": [{"art": "kit/ui.svg#kit_tile_card", "name": "bg"}, {"symbol": "Kid", "name": "a", "x": 10}]},
      {"frame": 5, "elements": [{"art": "kit/ui.svg#kit_tile_card", "name": "bg"}, {"symbol": "Kid", "name": "c"}]}
    ]}]},
    {"linkage": "Mover", "frames": 21, "layers": [{"name": "m", "keyframes": [
      {"frame": 1, "symbol": "Kid", "name": "m", "tween": "linear"},
      {"frame": 11, "symbol": "Kid", "name": "m", "x": 100, "y": 50, "alpha": 0, "rotation": 90, "tween": "quadOut"},
      {"frame": 21, "symbol": "Kid", "name": "m", "x": 100, "y": 150, "scale": 2,
       "color": {"multiply": [1, 0.5, 0.5, 1], "offset": [40, 0, 0, 0]}}
    ]}]},
    {"linkage": "Labelled", "layers": [{"name": "texts", "keyframes": [
      {"frame": 1, "hold": 2, "name": "title", "field": {"box": [-100, -20, 200, 40], "style": "big", "align": "center", "text": "HELLO"}},
      {"frame": 3, "name": "title", "field": {"box": [-100, 0, 200, 40], "style": "big", "align": "center", "text": "HELLO"}},
      {"frame": 4, "name": "link", "field": {"box": [0, 0, 50, 20], "text": "a\nb", "wrap": true, "mouseEnabled": true}}
    ]}]}
  ]
})";

class LibraryTimelineTest : public LibraryFixture {
protected:
    std::shared_ptr<Library> library = load(kTimelines);

    // Returns null for an unknown name after recording a failure; it cannot stop the test itself,
    // so callers that go on to use the clip assert on the result.
    std::shared_ptr<MovieClip> onStage(const std::string& linkage) {
        auto clip = library->create(linkage);
        EXPECT_TRUE(clip) << linkage;
        if (clip) stage().addChild(clip);
        return clip;
    }
};

TEST_F(LibraryTimelineTest, AChildKeepsItsIdentityAcrossKeyframesAndIsRebuiltWhenItComesBack) {
    auto parent = onStage("Parent");
    ASSERT_TRUE(parent);
    auto kid = parent->getChild<MovieClip>("kid");
    ASSERT_TRUE(kid);
    int pokes = 0;
    kid->addEventListener("poke", [&](Event&) { ++pokes; });
    // Moves the child off frame 1, where a newly built one would start, so that a silent rebuild
    // would show at the next keyframe.
    kid->gotoAndStop(2);

    // The keyframe at frame 3 places the same symbol under the same name and changes only x, so
    // the existing child is carried on.
    parent->gotoAndStop(3);
    auto same = parent->getChild<MovieClip>("kid");
    EXPECT_EQ(same, kid);
    EXPECT_EQ(same->currentFrame(), 2) << "its own playhead survives the parent's keyframe";
    EXPECT_DOUBLE_EQ(same->x(), 50) << "the new keyframe's transform applies";
    same->dispatchEvent("poke");
    EXPECT_EQ(pokes, 1) << "its listeners survive";

    parent->gotoAndStop(5);
    EXPECT_EQ(parent->getChildByName("kid"), nullptr) << "a blank keyframe removes it";
    parent->gotoAndStop(6);
    auto rebuilt = parent->getChild<MovieClip>("kid");
    ASSERT_TRUE(rebuilt);
    // The local pointer keeps the removed child alive, so the new one cannot have its address and
    // the comparison is reliable.
    EXPECT_NE(rebuilt, kid);
    EXPECT_EQ(rebuilt->currentFrame(), 1);
}

TEST_F(LibraryTimelineTest, SeveralElementsOnAKeyframeKeepTheirOrderAndTheirIdentity) {
    auto crowd = onStage("Crowd");
    ASSERT_TRUE(crowd);
    auto bg = crowd->getChildByName("bg");
    auto a = crowd->getChildByName("a");
    auto b = crowd->getChildByName("b");
    ASSERT_TRUE(bg && a && b);
    EXPECT_LT(crowd->getChildIndex(bg.get()), crowd->getChildIndex(a.get()));
    EXPECT_LT(crowd->getChildIndex(a.get()), crowd->getChildIndex(b.get()))
        << "later elements are drawn on top";

    // This keyframe lists only "bg" and "a", the latter now with x at 10, so "b" has to go.
    crowd->gotoAndStop(3);
    EXPECT_EQ(crowd->getChildByName("bg"), bg);
    EXPECT_EQ(crowd->getChildByName("a"), a) << "element 2 goes on as the same object";
    EXPECT_DOUBLE_EQ(a->x(), 10);
    EXPECT_EQ(crowd->getChildByName("b"), nullptr) << "element 3 is gone from this keyframe";

    // The second element is still a Kid but is now named "c", so the name as well as the symbol
    // decides whether a child is kept.
    crowd->gotoAndStop(5);
    EXPECT_EQ(crowd->getChildByName("bg"), bg);
    EXPECT_EQ(crowd->getChildByName("a"), nullptr);
    ASSERT_TRUE(crowd->getChildByName("c")) << "another name in the same place is a new object";
    EXPECT_LT(crowd->getChildIndex(bg.get()), crowd->getChildIndex(crowd->getChildByName("c").get()));
}

// The expected state of the tweened child at one frame. Frame 16 is halfway from 11 to 21, where
// the ease-out gives 1 - 0.5 * 0.5 = 0.75: y is 50 + 0.75 * 100 = 125, rotation 90 - 0.75 * 90 =
// 22.5, scale 1.75 and the green multiplier 1 - 0.75 * 0.5 = 0.625.
struct Sample {
    int frame;
    double x, y, alpha, rotation, scale, greenMultiplier;
};

// Linear from frame 1 to 11, quadratic ease-out from 11 to 21 (at its middle 3/4 of the way).
const Sample kMoverSamples[] = {
    {1, 0, 0, 1, 0, 1, 1},        {6, 50, 25, 0.5, 45, 1, 1},
    {11, 100, 50, 0, 90, 1, 1},   {16, 100, 125, 0.75, 22.5, 1.75, 0.625},
    {21, 100, 150, 1, 0, 2, 0.5},
};

// The small tolerance allows for floating point rounding only. The checks do not stop at the first
// failure, so one run shows every property that is off at a frame.
void expectSample(const DisplayObject& m, const Sample& s) {
    EXPECT_NEAR(m.x(), s.x, 1e-9) << "frame " << s.frame;
    EXPECT_NEAR(m.y(), s.y, 1e-9) << "frame " << s.frame;
    EXPECT_NEAR(m.alpha(), s.alpha, 1e-9) << "frame " << s.frame;
    EXPECT_NEAR(m.rotation(), s.rotation, 1e-9) << "frame " << s.frame;
    EXPECT_NEAR(m.scaleX(), s.scale, 1e-9) << "frame " << s.frame;
    EXPECT_NEAR(m.colorTransform().greenMultiplier, s.greenMultiplier, 1e-9) << "frame " << s.frame;
}

TEST_F(LibraryTimelineTest, AMotionTweenPlacesItsChildAtEverySampleFrameWhilePlaying) {
    auto mover = onStage("Mover");
    ASSERT_TRUE(mover);
    auto m = mover->getChildByName("m");
    int at = 1;
    for (const auto& sample : kMoverSamples) {
        // Advances by the distance from the last sample: 0 the first time, then 5 frames each.
        frames(sample.frame - at);
        at = sample.frame;
        ASSERT_EQ(mover->currentFrame(), sample.frame);
        EXPECT_EQ(mover->getChildByName("m"), m) << "one object throughout the tween";
        expectSample(*m, sample);
    }
}

TEST_F(LibraryTimelineTest, GotoAndStopIntoATweenShowsTheInterpolatedState) {
    auto mover = onStage("Mover");
    ASSERT_TRUE(mover);
    // The indices stand for frames 16, 6, 21, 11 and 1, so the state must follow from the frame
    // alone and not from what was shown before.
    for (int i : {3, 1, 4, 2, 0}) {  // in an order that jumps forwards and back
        mover->gotoAndStop(kMoverSamples[i].frame);
        expectSample(*mover->getChildByName("m"), kMoverSamples[i]);
    }
    // The last jump went to frame 1; a clip still playing would now be on frame 4.
    frames(3);
    EXPECT_EQ(mover->currentFrame(), 1) << "stopped";
}

TEST_F(LibraryTimelineTest, AutoplayFalseBuildsTheClipStopped) {
    auto parent = onStage("Parent");
    auto mover = onStage("Mover");
    frames(2);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->currentFrame(), 1);
    // Mover has no "autoplay" key, so two advances take it from frame 1 to 3, which also proves
    // that the scheduler ran while Parent stood still.
    EXPECT_EQ(mover->currentFrame(), 3) << "clips play by default";
}

TEST_F(LibraryTimelineTest, TextFieldsAreBuiltAsDrawnAndAnUnchangedFieldStaysOneObject) {
    auto clip = onStage("Labelled");
    ASSERT_TRUE(clip);
    auto title = clip->getChild<TextField>("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "HELLO");
    // The "box" array holds x, y, width and height in that order.
    EXPECT_DOUBLE_EQ(title->x(), -100);
    EXPECT_DOUBLE_EQ(title->y(), -20);
    EXPECT_DOUBLE_EQ(title->boxWidth(), 200);
    EXPECT_DOUBLE_EQ(title->boxHeight(), 40);
    const TextFormat& f = title->defaultTextFormat();
    EXPECT_EQ(f.size, 30.0) << "from the style";
    EXPECT_EQ(f.bold, true);
    EXPECT_EQ(f.color, 0xFFFFFFu);
    EXPECT_EQ(f.align, TextAlign::Center) << "the field's own setting";
    // Neither the field nor its style names a font, so the default one is left in place.
    EXPECT_EQ(f.font, TextFormat::defaults().font);
    EXPECT_FALSE(title->mouseEnabled()) << "presses go through to the clip";
    EXPECT_FALSE(title->wordWrap());

    // The keyframe at frame 3 says "HELLO" again and moves only the box, from y -20 to 0. Text set
    // by code must therefore survive it.
    title->setText("changed by code");
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChild<TextField>("title"), title) << "the same field moved, not a new one";
    EXPECT_EQ(title->text(), "changed by code");
    EXPECT_DOUBLE_EQ(title->y(), 0);

    clip->gotoAndStop(4);
    auto link = clip->getChild<TextField>("link");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->mouseEnabled());
    EXPECT_TRUE(link->wordWrap());
    // The JSON parser turns the escape in "a\nb" into a line break, which makes the two lines.
    EXPECT_EQ(link->numLines(), 2);
}

TEST_F(LibraryTimelineTest, ArtIsAnSvgElementOfTheSharedDocument) {
    auto a = library->create("Kid");
    auto b = library->create("Kid");
    // Kid has one layer holding only art, so layer 0 gives the SVG object itself.
    auto artA = std::dynamic_pointer_cast<SvgArt>(a->layerObject(0));
    auto artB = std::dynamic_pointer_cast<SvgArt>(b->layerObject(0));
    ASSERT_TRUE(artA && artB);
    EXPECT_EQ(artA->elementId(), "kit_lock");
    // Compares pointers: the two clips are separate objects but must share one document.
    EXPECT_EQ(artA->document(), artB->document()) << "the file is parsed once";
    EXPECT_FALSE(artA->contentBounds().isEmpty());
}

TEST_F(LibraryTimelineTest, AnUnknownNameBuildsNothingAndSaysSo) {
    EXPECT_EQ(library->create("Nobody"), nullptr);
    EXPECT_TRUE(log.contains("[Library] there is no symbol \"Nobody\""));
}

}  // namespace
}  // namespace tov::test
