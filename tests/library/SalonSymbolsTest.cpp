#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/library/AssetPaths.h"
#include "platform/render/PngCodec.h"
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

    // The panel page that holds tool n (1 to 11).
    static int pageOf(int n) { return n <= 3 ? 1 : n / 2; }

    // Sends the clip at path to frame; the bar panel slides in while it shows its meter.
    void show(const std::string& path, int frame) {
        MovieClip& m = clip(path);
        m.gotoAndStop(frame);
        if (path == "barMc1") m.setX(frame == 2 ? 1180 : 1600);
    }

    // Tool n in the hand with its hit area on the centre of target's stage bounds.
    void holdOver(int n, const std::string& target) {
        MovieClip& hand = clip("dragMc");
        hand.gotoAndStop(n + 2);
        auto hit = hand.getChildByName("hitMc");
        ASSERT_TRUE(hit);
        Rect to = clip(target).globalBounds();
        hand.setX(to.x + to.width / 2 - hit->x() + 12);
        hand.setY(to.y + to.height / 2 - hit->y() + 8);
    }

    // The share of pixels in area (stage points) that differ clearly between two pictures.
    static double changedShare(const BitmapData& a, const BitmapData& b, const Rect& area) {
        Rect r = area.intersected({0, 0, double(Stage::kWidth), double(Stage::kHeight)});
        int changed = 0, total = 0;
        for (int y = int(r.y); y < int(r.bottom()); ++y) {
            for (int x = int(r.x); x < int(r.right()); ++x) {
                std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
                int most = 0;
                for (int shift : {0, 8, 16})
                    most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
                changed += most > 40;
                ++total;
            }
        }
        return total ? double(changed) / total : 0;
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
        clip("panMc").gotoAndStop(pageOf(n));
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

// The meters rest empty on frame 1 and fill by an equal share per frame up to their last.
TEST_F(SalonSymbolsTest, MetersFillOneEqualShareAFrame) {
    clip("barMc1").gotoAndStop(2);
    auto longMeter = game()->createDrawn("LongMeter");
    ASSERT_TRUE(longMeter);
    struct Case {
        MovieClip* meter;
        int frames;
    };
    for (const auto& c : {Case{&clip("barMc1.bar"), 35}, Case{longMeter.get(), 69}}) {
        c.meter->gotoAndStop(c.frames);
        double full = c.meter->getBounds(c.meter).height;
        ASSERT_GT(full, 300) << c.frames;
        c.meter->gotoAndStop(1);
        EXPECT_TRUE(c.meter->getBounds(c.meter).isEmpty()) << c.frames;
        for (int k : {2, c.frames / 2, c.frames - 1}) {
            c.meter->gotoAndStop(k);
            EXPECT_NEAR(c.meter->getBounds(c.meter).height, full * (k - 1) / (c.frames - 1), 1.5)
                << c.frames << " " << k;
        }
    }
}

// Each praise frame has a field of its own: a field placed once keeps the key of its first
// placement, so one field shared by the six frames would show the first word on all of them.
TEST_F(SalonSymbolsTest, EachPraiseFrameHasItsOwnField) {
    MovieClip& praise = clip("dreamMc");
    std::vector<DisplayObject::Ptr> fields;  // kept alive, so a new field cannot reuse an old one's address
    for (int frame = 1; frame <= 6; ++frame) {
        praise.gotoAndStop(frame);
        auto txt = praise.getChildByName("txt");
        ASSERT_TRUE(txt) << frame;
        EXPECT_EQ(std::count(fields.begin(), fields.end(), txt), 0) << frame;
        fields.push_back(txt);
    }
}

// A stroke runs down one side through its numbered points: each hit area sits on its drawn
// number, on the side its path is drawn, below the one before and clear of it.
TEST_F(SalonSymbolsTest, StrokePointsFollowTheirPathDownOneSide) {
    MovieClip& guide = clip("arrowMc");
    auto centre = [](const Rect& r) { return Point{r.x + r.width / 2, r.y + r.height / 2}; };
    for (int frame : {3, 4, 5, 6}) {
        guide.gotoAndStop(frame);
        auto path = guide.getChildByName("path");
        ASSERT_TRUE(path) << frame;
        Rect drawn = path->globalBounds();
        Rect previous;
        for (int i = 1; i <= 3; ++i) {
            auto hit = guide.getChildByName("hit" + std::to_string(i));
            auto point = guide.getChildByName("point" + std::to_string(i));
            ASSERT_TRUE(hit && point) << frame << " " << i;
            Point at = centre(hit->globalBounds());
            EXPECT_NEAR(at.x, centre(point->globalBounds()).x, 2) << frame << " " << i;
            EXPECT_NEAR(at.y, centre(point->globalBounds()).y, 2) << frame << " " << i;
            EXPECT_TRUE(drawn.contains(at.x, at.y)) << "frame " << frame << ": hit" << i << " off its path";
            if (i > 1) {
                EXPECT_GT(at.y, centre(previous).y) << frame << " " << i;
                EXPECT_FALSE(hit->globalBounds().intersects(previous)) << frame << " " << i;
            }
            previous = hit->globalBounds();
        }
    }
}

// A tool taken from its slot must not already touch the place it is taken to: the step would
// complete the moment the tool is picked up.
TEST_F(SalonSymbolsTest, AToolPickedUpInItsSlotDoesNotYetTouchItsTarget) {
    struct Case {
        int tool;
        std::string target;
        int targetFrame;
    };
    const Case cases[] = {
        {1, "liq01.hit", 2},    {2, "arrowMc.hit", 2},  {3, "arrowMc.hit", 2},  {4, "arrowMc.hit", 2},
        {5, "arrowMc.hit1", 3}, {6, "liq02.hit", 2},    {7, "arrowMc.hit1", 5}, {8, "liq03.hit", 2},
        {9, "arrowMc.hit", 2},  {10, "arrowMc.hit", 2}, {11, "arrowMc.hit", 2}, {12, "arrowMc.hit", 8},
    };
    for (const auto& c : cases) {
        std::string owner = c.target.substr(0, c.target.find('.'));
        clip(owner).gotoAndStop(c.targetFrame);
        DisplayObject* slot = &clip("tool12");
        if (c.tool < 12) {
            clip("panMc").gotoAndStop(pageOf(c.tool));
            slot = &clip("panMc.tool" + std::to_string(c.tool));
        }
        Point grip = slot->localToGlobal({0, 0});
        MovieClip& hand = clip("dragMc");
        hand.gotoAndStop(c.tool + 2);
        hand.setX(grip.x);
        hand.setY(grip.y);
        auto hit = hand.getChildByName("hitMc");
        ASSERT_TRUE(hit);
        EXPECT_FALSE(hit->hitTestObject(clip(c.target))) << "tool" << c.tool;
        clip(owner).gotoAndStop(1);
    }
}

// The hair story step by step, as the scene leaves its clips: at each step the thing to touch
// (the offered tool, the ring to pour on, the area to rub, the numbered points, the pointer and
// the place for the flower) must stand out against the same picture without it. With
// TOV_SALON_LOOKS set to a folder, every step's picture is written there to be looked at, and
// all of them at a quarter of their size on one sheet, steps.png.
TEST_F(SalonSymbolsTest, EveryStepShowsWhereToGo) {
    struct Step {
        std::string name;
        std::vector<std::pair<std::string, int>> frames;  // sent in order, kept for later steps
        int tool;                                         // in the hand, 0 for none
        std::string cue;   // the clip that shows where to go; its frame 1 hides it
        std::string area;  // where it must show
    };
    const std::vector<Step> steps = {
        {"01-shampoo-offered", {{"panMc", 1}, {"panMc.tool1", 2}}, 0, "panMc.tool1", "panMc.tool1"},
        {"01-shampoo-to-the-ring", {{"panMc.tool1", 3}, {"liq01", 2}}, 1, "liq01", "liq01.hit"},
        {"01-shampoo-pours", {{"liq01", 16}}, 0, "", ""},
        {"02-sponge-offered",
         {{"liq01", 25}, {"panMc.tool1", 1}, {"panMc.tool2", 2}},
         0,
         "panMc.tool2",
         "panMc.tool2"},
        {"02-sponge-rubs",
         {{"panMc.tool2", 3},
          {"arrowMc", 2},
          {"barMc1", 2},
          {"barMc1.bar", 18},
          {"liq01", 33},
          {"bubb01", 18}},
         2,
         "arrowMc",
         "arrowMc.hit"},
        {"03-shower-rinses",
         {{"liq01", 40},
          {"bubb01", 35},
          {"panMc.tool2", 1},
          {"panMc.tool3", 3},
          {"barMc1", 1},
          {"barMc1", 2},
          {"barMc1.bar", 18},
          {"bubb01", 52},
          {"bubb02", 18}},
         3,
         "arrowMc",
         "arrowMc.hit"},
        {"04-dryer-dries",
         {{"bubb01", 70},
          {"bubb02", 35},
          {"panMc", 2},
          {"panMc.tool4", 3},
          {"barMc1", 1},
          {"barMc1", 2},
          {"barMc1.bar", 20},
          {"bubb02", 54},
          {"hh.hh1", 20},
          {"hh.hh2", 20}},
         4,
         "arrowMc",
         "arrowMc.hit"},
        {"05-comb-left",
         {{"bubb02", 1},
          {"hh.hh1", 35},
          {"hh.hh2", 35},
          {"barMc1", 1},
          {"panMc.tool4", 1},
          {"panMc.tool5", 3},
          {"arrowMc", 3}},
         5,
         "arrowMc",
         "arrowMc.hit1"},
        {"05-comb-right", {{"hh.hh1", 45}, {"hh.hh11", 12}, {"arrowMc", 4}}, 5, "arrowMc", "arrowMc.hit1"},
        {"06-conditioner-to-the-ring",
         {{"hh.hh2", 45}, {"hh.hh21", 12}, {"arrowMc", 1}, {"panMc", 3}, {"panMc.tool6", 3}, {"liq02", 2}},
         6,
         "liq02",
         "liq02.hit"},
        {"06-conditioner-pours", {{"liq02", 24}}, 0, "", ""},
        {"06-conditioner-shines", {{"liq02", 37}}, 0, "", ""},
        {"07-curler-left",
         {{"liq02", 45}, {"panMc.tool6", 1}, {"panMc.tool7", 3}, {"arrowMc", 5}},
         7,
         "arrowMc",
         "arrowMc.hit1"},
        {"07-curler-right", {{"hh.hh11", 30}, {"arrowMc", 6}}, 7, "arrowMc", "arrowMc.hit1"},
        {"08-colour-to-the-ring",
         {{"hh.hh21", 30}, {"arrowMc", 1}, {"panMc", 4}, {"panMc.tool8", 3}, {"liq03", 2}},
         8,
         "liq03",
         "liq03.hit"},
        {"08-colour-pours", {{"liq03", 24}}, 0, "", ""},
        {"09-brush-colours",
         {{"liq03", 45},
          {"panMc.tool8", 1},
          {"panMc.tool9", 3},
          {"arrowMc", 2},
          {"barMc1", 2},
          {"barMc1.bar", 18},
          {"hh.hh", 18}},
         9,
         "arrowMc",
         "arrowMc.hit"},
        {"10-round-brush-styles",
         {{"hh.hh", 35},
          {"panMc", 5},
          {"panMc.tool10", 3},
          {"barMc1", 1},
          {"barMc1", 2},
          {"barMc1.bar", 18},
          {"hh.hh", 52}},
         10,
         "arrowMc",
         "arrowMc.hit"},
        {"11-sparkle-spray",
         {{"hh.hh", 70}, {"panMc.tool11", 3}, {"barMc1", 1}, {"barMc1", 2}, {"barMc1.bar", 24}},
         11,
         "arrowMc",
         "arrowMc.hit"},
        {"12-flower-offered",
         {{"barMc1", 1}, {"panMc.tool11", 1}, {"arrowMc", 7}, {"tool12", 2}},
         0,
         "arrowMc",
         "arrowMc"},
        {"12-flower-to-its-place", {{"tool12", 3}, {"arrowMc", 8}}, 12, "arrowMc", "arrowMc.hit"},
        {"13-finished", {{"arrowMc", 1}, {"hh.hh", 71}, {"panMc", 6}, {"dreamMc", 4}}, 0, "", ""},
    };
    const char* folder = std::getenv("TOV_SALON_LOOKS");
    constexpr int kColumns = 4, kThumbWidth = Stage::kWidth / 4, kThumbHeight = Stage::kHeight / 4;
    const int rows = int(steps.size() + kColumns - 1) / kColumns;
    BitmapData sheet(kColumns * kThumbWidth, rows * kThumbHeight, false, 0xFFFFFFFF);
    int index = 0;
    clip("dreamMc").gotoAndStop("end");
    clip("panMc").gotoAndStop("end");
    clip("nextBtn").setVisible(false);
    for (const auto& step : steps) {
        for (const auto& [path, frame] : step.frames) show(path, frame);
        if (step.name == "13-finished") clip("nextBtn").setVisible(true);
        clip("dragMc").gotoAndStop(1);
        if (step.tool) holdOver(step.tool, step.area);
        auto picture = Screenshot::capture(stage());
        if (folder) {
            Screenshot::writePng(stage(), std::string(folder) + "/" + step.name + ".png");
            auto thumb = Screenshot::capture(stage(), kThumbWidth, kThumbHeight);
            int left = index % kColumns * kThumbWidth, top = index / kColumns * kThumbHeight;
            for (int y = 0; y < kThumbHeight; ++y)
                for (int x = 0; x < kThumbWidth; ++x)
                    sheet.setPixel32(left + x, top + y, thumb->getPixel32(x, y));
        }
        ++index;
        if (step.cue.empty()) continue;
        Rect area = clip(step.area).globalBounds();
        MovieClip& cue = clip(step.cue);
        int frame = cue.currentFrame();
        clip("dragMc").gotoAndStop(1);
        cue.gotoAndStop(1);
        auto without = Screenshot::capture(stage());
        cue.gotoAndStop(frame);
        EXPECT_GT(changedShare(*picture, *without, area), 0.2) << step.name;
    }
    if (folder) {
        EXPECT_TRUE(Screenshot::writeFile(std::string(folder) + "/steps.png", PngCodec::encode(sheet)));
    }
}

}  // namespace
}  // namespace tov::test
