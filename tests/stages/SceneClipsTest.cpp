/*
 * Steps the meter and label clips of the salon by hand and reads back their frames, words and
 * played sounds. Meters come from the fixture's drawing; labels come from makeLabel, which turns a
 * label's plan into a timeline of text fields and hands it to the maker registered for that
 * linkage. A label takes its words from the root it is put on, so the tests choose when, and on
 * which root, each one is attached. frenchRootOn provides a second root whose words are French.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SalonSceneFixture.h"
#include "platform/device/Device.h"
#include "stages/LabelClip.h"
#include "stages/MeterClip.h"

namespace tov::test {
namespace {

// A scene with its own sounds that holds a two-frame bar panel, on the stand-in root.
class SprayScene : public MovieClip, public SoundScene {
public:
    SprayScene() : _sounds([] { return true; }) {}
    StageSounds& sounds() override { return _sounds; }

private:
    StageSounds _sounds;
};

using SceneClipsTest = SalonSceneTest;

TEST_F(SceneClipsTest, MetersSprayInRhythmAndSendTheirPanelBackAtTheEnd) {
    struct Case {
        const char* linkage;
        int lastFrame;
        // Plays of "spray1" expected over one whole run, from frame 1 to lastFrame.
        std::size_t sprays;
    };
    for (const Case& c : {Case{"SalonMeter", 35, 11}, Case{"LongMeter", 69, 22}}) {
        // Both cases share one backend; without this the 22 sprays of the second would be counted
        // on top of the 11 of the first.
        backend.clearEvents();
        auto owner = std::make_shared<SprayScene>();
        auto panel = std::make_shared<MovieClip>();
        panel->setTotalFrames(2);
        // The panel starts on frame 2 so that its return to frame 1 can be seen; left on 1, the
        // last panel check would pass whatever the meter did.
        panel->gotoAndStop(2);
        auto meter = std::dynamic_pointer_cast<MeterClip>(drawing.create(c.linkage));
        ASSERT_TRUE(meter) << c.linkage;
        panel->addChild(meter);
        owner->addChild(panel);
        root->addChild(owner);

        harness.advanceFrames(3);
        EXPECT_EQ(meter->currentFrame(), 1) << c.linkage << " rests until stepped";
        // Stops one step short of the end: for lastFrame 35, f runs from 2 to 34, which takes the
        // meter from frame 1 to 34. The panel must still be on 2 there, and the single step after
        // it enters frame 35.
        for (int f = 2; f < c.lastFrame; ++f) meter->nextFrame();
        EXPECT_EQ(panel->currentFrame(), 2) << c.linkage;
        meter->nextFrame();
        EXPECT_EQ(meter->currentFrame(), c.lastFrame);
        EXPECT_FALSE(meter->isPlaying());
        EXPECT_EQ(panel->currentFrame(), 1) << c.linkage;
        EXPECT_EQ(played("spray1"), c.sprays) << c.linkage;
        meter->nextFrame();
        EXPECT_EQ(meter->currentFrame(), c.lastFrame);
        EXPECT_EQ(played("spray1"), c.sprays) << c.linkage << " stepped past its end";
        root->removeChild(owner.get());
    }
}

// The panel is a plain clip, and the salon scene hosted by the fixture is not among its ancestors,
// so the meter finds no SoundScene on its way up. It still makes the full run of 34 steps.
TEST_F(SceneClipsTest, AMeterWithoutASceneAboveStaysSilent) {
    auto panel = std::make_shared<MovieClip>();
    panel->setTotalFrames(2);
    auto meter = drawing.create("SalonMeter");
    panel->addChild(meter);
    root->addChild(panel);
    for (int f = 2; f <= 35; ++f) meter->nextFrame();
    EXPECT_EQ(played("spray1"), 0u);
}

// Label clips drawn as one text field per keyed frame.
std::shared_ptr<Timeline> labelFrames(const LabelClip::Plan& plan) {
    auto t = std::make_shared<Timeline>();
    // One frame more than the last key, so a plan whose last key is 6 gives 7 frames and the clip
    // has a frame past its words to rest on. The plan must hold at least one key.
    t->totalFrames = plan.keys.rbegin()->first + 1;
    for (const auto& [frame, key] : plan.keys) {
        TimelineLayer layer;
        Keyframe k;
        k.frame = frame;
        k.placement = Placement{"field:" + std::to_string(frame), plan.field, {}};
        layer.keyframes.push_back(k);
        t->layers.push_back(layer);
    }
    return t;
}

// Gives null for a linkage without a plan. One that has a plan must also be registered, since the
// result of find is used at once.
std::shared_ptr<LabelClip> makeLabel(const std::string& linkage) {
    const LabelClip::Plan* plan = LabelClip::planOf(linkage);
    if (!plan) return nullptr;
    ChildFactory fields = [](const Placement&) {
        auto f = std::make_shared<TextField>();
        TextFormat format;
        // ALongLabelShrinksToItsLines measures the shrinking against this size.
        format.size = 30;
        f->setDefaultTextFormat(format);
        f->setBoxSize(220, 90);
        return f;
    };
    return std::dynamic_pointer_cast<LabelClip>(
        LinkageRegistry::instance().find(linkage)->make({linkage, labelFrames(*plan), fields}));
}

// A missing field gives a text of its own, so a failure tells it apart from a field that is there
// but empty.
std::string shownText(const LabelClip& label, const std::string& field) {
    auto f = label.getChild<TextField>(field);
    return f ? f->text() : "(no field)";
}

TEST_F(SceneClipsTest, PraiseLabelShowsOneWordOnEachFrame) {
    auto praise = makeLabel("PraiseLabel");
    ASSERT_TRUE(praise);
    root->addChild(praise);
    harness.advanceFrames(1);
    const std::vector<std::pair<int, std::string>> words = {{1, "AWESOME!"},   {2, "EXCELLENT!"},
                                                            {3, "AMAZING!"},   {4, "FABULOUS!"},
                                                            {5, "FANTASTIC!"}, {6, "GREAT JOB!"}};
    EXPECT_FALSE(praise->isPlaying());
    for (const auto& [frame, word] : words) {
        praise->gotoAndStop(frame);
        EXPECT_EQ(shownText(*praise, "txt"), word) << "frame " << frame;
    }
}

TEST_F(SceneClipsTest, ButtonLabelsPlaceTheirKeyInCapitalsOnceOnTheRoot) {
    // Built off the root: the text waits until the label is on it.
    auto next = makeLabel("NextLabel");
    auto reset = makeLabel("ResetLabel");
    auto wellDone = makeLabel("WellDoneLabel");
    harness.advanceFrames(1);
    EXPECT_EQ(shownText(*next, "playBt"), "");
    for (const auto& label : {next, reset, wellDone}) root->addChild(label);
    // No frame is run between addChild and this check: the words are placed on arrival, not on the
    // next frame.
    EXPECT_EQ(shownText(*next, "playBt"), "NEXT");
    EXPECT_EQ(shownText(*reset, "playBt"), "RESET");
    EXPECT_EQ(shownText(*wellDone, "txt"), "WELL DONE!");
    EXPECT_FALSE(next->isPlaying());
    EXPECT_TRUE(wellDone->isPlaying()) << "WellDoneLabel plays on";
    EXPECT_EQ(LabelClip::planOf("NextLabelTall")->maxLine, 3);
    EXPECT_EQ(LabelClip::planOf("MoreGamesLabel")->keys.at(1), "IDS_TR_MORE_GAMES");
}

TEST_F(SceneClipsTest, AWaitingWordIsDroppedWhenTheClipMovedOnBeforeReachingTheRoot) {
    auto praise = makeLabel("PraiseLabel");
    harness.advanceFrames(1);
    praise->gotoAndStop(3);  // entered off the root: its word waits
    praise->gotoAndStop(7);  // the empty frame, as the salon's praise bubble rests
    root->addChild(praise);
    // A word still held for frame 3 would be looked up on frame 7, and the failed search for its
    // field would be logged.
    EXPECT_FALSE(harness.log().contains("has no text field"));
    praise->gotoAndStop(2);
    EXPECT_EQ(shownText(*praise, "txt"), "EXCELLENT!");
}

// A root on the stage for a player with no stored choice on a French device: its table starts
// in French.
std::shared_ptr<StandInRoot> frenchRootOn(Harness& harness) {
    Device french = Device::desktop();
    french.setLanguage("fr");
    Device::setCurrent(&french);
    const auto fixtureData = Paths::dataDir();
    // A folder of this process's own, so no stored language is found in it and parallel runs don't
    // meet. The root must be made while both this folder and the French device are in force.
    Paths::setDataDir(std::filesystem::temp_directory_path() /
                      ("tov-salon-fr-" + std::to_string(::getpid())));
    auto root = std::make_shared<StandInRoot>();
    // Must come before the fixture's folder is put back, because it deletes whatever dataDir()
    // names at that moment.
    std::filesystem::remove_all(Paths::dataDir());
    Paths::setDataDir(fixtureData);
    // The current device is held by pointer and french ends with this function, so the pointer is
    // cleared before returning.
    Device::setCurrent(nullptr);
    harness.stage().addChild(root);
    return root;
}

TEST_F(SceneClipsTest, LabelsTakeTheirWordsFromTheRootsStringTable) {
    auto frenchRoot = frenchRootOn(harness);
    auto next = makeLabel("NextLabel");
    frenchRoot->addChild(next);
    harness.advanceFrames(1);
    EXPECT_EQ(shownText(*next, "playBt"), "SUIVANT");
}

TEST_F(SceneClipsTest, TheKitsButtonsSpeakThePlayersLanguage) {
    // The buttons of the stage pages and the show page, as the game's library draws them.
    struct Case {
        const char* button;
        const char* word;
    };
    const Case cases[] = {{"NextButton", "SUIVANT"},     {"ReplayButton", "REJOUER"},
                          {"SaveButton", "ENREGISTRER"}, {"PrintButton", "IMPRIMER"},
                          {"ShowButton", "VOIR"},        {"ResetButton", "RECOMMENCER"}};
    auto frenchRoot = frenchRootOn(harness);
    for (const Case& c : cases) {
        auto button = std::dynamic_pointer_cast<MovieClip>(gameLibrary()->create(c.button));
        ASSERT_TRUE(button) << c.button;
        frenchRoot->addChild(button);
        harness.advanceFrames(1);
        auto field = button->getDescendant<TextField>("label.playBt");
        ASSERT_TRUE(field) << c.button << " has no label clip";
        EXPECT_EQ(field->text(), c.word) << c.button;
    }
}

TEST_F(SceneClipsTest, ALongLabelShrinksToItsLines) {
    auto label = makeLabel("MoreGamesLabel");
    auto field = label->getChild<TextField>("playBt");
    // Narrowed before the label goes on the root, since the words are placed and fitted at that
    // point.
    field->setBoxSize(90, 200);
    root->addChild(label);
    harness.advanceFrames(1);
    EXPECT_EQ(field->text().find("MORE"), 0u);
    EXPECT_LE(field->numLines(), 2);
    EXPECT_LE(field->textWidth(), 90);
    // The size is optional, so it is checked before it is read.
    ASSERT_TRUE(field->getTextFormat().size);
    EXPECT_LT(*field->getTextFormat().size, 30);
}

}  // namespace
}  // namespace tov::test
