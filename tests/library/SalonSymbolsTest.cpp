#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/library/AssetPaths.h"
#include "platform/render/Screenshot.h"
#include "tests/library/LibraryFixture.h"

namespace tov::test {
namespace {

// The hair salon as drawn: the frames, labels and named children its scene code steps and
// looks for, where its hit areas lie, and whether each step shows the player where to go.
class SalonSymbolsTest : public LibraryFixture {
protected:
    static std::shared_ptr<Library> game() {
        static auto library = [] {
            auto result = Library::load(AssetPaths::at(assets()));
            EXPECT_TRUE(result.library) << joined(result.errors);
            return result.library;
        }();
        return library;
    }

    void SetUp() override {
        ASSERT_TRUE(game());
        scene = game()->createDrawn("HairSalonScene");
        ASSERT_TRUE(scene);
        stage().addChild(scene);
    }

    // A clip by its name path from the scene ("hh.hh1"); fails the test when it is missing.
    MovieClip& clip(const std::string& path) {
        DisplayObjectContainer* at = scene.get();
        MovieClip* found = scene.get();
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t dot = path.find('.', start);
            std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            auto child = at ? at->getChildByName(name) : nullptr;
            found = dynamic_cast<MovieClip*>(child.get());
            if (!found) {
                ADD_FAILURE() << "no clip \"" << name << "\" on the way to " << path;
                return *scene;
            }
            at = found;
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return *found;
    }

    std::shared_ptr<MovieClip> scene;
};

// What the scene code steps by hand or sends to a label.
TEST_F(SalonSymbolsTest, ClipsHaveTheFramesAndLabelsTheSceneSteps) {
    struct Case {
        std::string path;
        int frames;
        std::vector<std::pair<std::string, int>> labels;
    };
    std::vector<Case> cases = {
        {"panMc", 6, {{"end", 6}}}, {"dragMc", 14, {}},  {"arrowMc", 8, {}},
        {"hh.hh", 71, {}},          {"hh.hh1", 45, {}},  {"hh.hh2", 45, {}},
        {"hh.hh11", 30, {}},        {"hh.hh21", 30, {}}, {"bubb01", 70, {}},
        {"bubb02", 70, {}},         {"liq01", 40, {}},   {"liq02", 45, {}},
        {"liq03", 45, {}},          {"barMc1", 2, {}},   {"dreamMc", 7, {{"end", 7}}},
        {"tool12", 3, {}},
    };
    for (int n = 1; n <= 11; ++n) {
        int page = n <= 3 ? 1 : n / 2;
        clip("panMc").gotoAndStop(page);
        EXPECT_EQ(clip("panMc.tool" + std::to_string(n)).totalFrames(), 3) << "tool" << n;
    }
    for (const auto& c : cases) {
        MovieClip& m = clip(c.path);
        EXPECT_EQ(m.totalFrames(), c.frames) << c.path;
        for (const auto& [label, frame] : c.labels)
            EXPECT_EQ(m.frameOfLabel(label), frame) << c.path << " " << label;
    }
    clip("barMc1").gotoAndStop(2);
    EXPECT_EQ(clip("barMc1.bar").totalFrames(), 35);
    EXPECT_EQ(game()->symbol("LongMeter")->timeline->totalFrames, 69);
}

// Every name the code looks up, on the frames where it looks.
TEST_F(SalonSymbolsTest, NamedChildrenAreThereOnTheFramesTheCodeUsesThem) {
    struct Case {
        std::string path;
        std::vector<int> frames;
        std::vector<std::string> children;
    };
    const std::vector<Case> cases = {
        {"",
         {1},
         {"panMc", "tool12", "dragMc", "arrowMc", "liq01", "liq02", "liq03", "barMc1", "bubb01", "bubb02",
          "hh", "dreamMc", "nextBtn", "moreBtn"}},
        {"panMc", {1}, {"tool1", "tool2", "tool3"}},
        {"panMc", {2}, {"tool4", "tool5"}},
        {"panMc", {3}, {"tool6", "tool7"}},
        {"panMc", {4}, {"tool8", "tool9"}},
        {"panMc", {5}, {"tool10", "tool11"}},
        {"dragMc", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {"hitMc", "ani"}},
        {"arrowMc", {2, 8}, {"hit"}},
        {"arrowMc", {3, 4, 5, 6}, {"hit1", "hit2", "hit3"}},
        {"liq01", {1, 2, 3, 25, 40}, {"hit"}},
        {"liq02", {1, 2, 3, 45}, {"hit"}},
        {"liq03", {1, 2, 3, 45}, {"hit"}},
        {"barMc1", {2}, {"bar"}},
        {"hh", {1}, {"hh", "hh1", "hh2", "hh11", "hh21"}},
        {"dreamMc", {1, 2, 3, 4, 5, 6}, {"txt"}},
    };
    for (const auto& c : cases) {
        MovieClip& m = c.path.empty() ? *scene : clip(c.path);
        for (int frame : c.frames) {
            m.gotoAndStop(frame);
            for (const auto& name : c.children)
                EXPECT_TRUE(m.getChildByName(name)) << c.path << " frame " << frame << ": no " << name;
        }
    }
    clip("panMc").gotoAndStop("end");
    for (int n = 1; n <= 11; ++n) EXPECT_FALSE(clip("panMc").getChildByName("tool" + std::to_string(n))) << n;
    clip("dreamMc").gotoAndStop("end");
    EXPECT_FALSE(clip("dreamMc").getChildByName("txt"));
}

}  // namespace
}  // namespace tov::test
