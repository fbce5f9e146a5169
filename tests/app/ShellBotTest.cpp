#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/ShellBot.h"
#include "stages/StageTransition.h"
#include "stages/UITransitionPage.h"
#include "tests/app/RootFixture.h"

namespace tov {
namespace {

// A stage that hands over at once, as its bot plays it.
SceneEntry handingOver(const std::string& name, std::string label, int frame, int stage) {
    return {.name = name,
            .build = [] { return std::make_shared<MovieClip>(); },
            .bot =
                [label, frame, stage](const SceneBotRun& run) {
                    run.root.transitionMc()->work(label, frame, stage);
                    return SceneBotResult{run.root.transitionMc()->lastCall(), true};
                }};
}

// One stage's hand-over changed from the game's order; none for the game's order itself.
struct ShellBotCase {
    const char* what;
    std::string stage;  // the stage that hands over otherwise, "" for none
    StageHandover instead;
    // The play the fault shows in, and the line on stderr that names it.
    int failingPlay;
    std::string says;
};

// The game bot over stages that stand in for the real ones, each handing over to the next as the
// game's do: the map to stages 2 to 5, the plain curtain to the show page, and the show page back
// to the start page.
class ShellBotTest : public testing::RootFixture, public ::testing::WithParamInterface<ShellBotCase> {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        scenes = SceneRegistry();
        for (int stage = 1; stage <= UITransitionPage::kTiles; ++stage) {
            const std::string name = UITransitionPage::labelOf(stage);
            StageHandover next = stage < UITransitionPage::kTiles
                                     ? StageHandover{UITransitionPage::labelOf(stage + 1), 2, stage + 1}
                                     : StageHandover{"show", 1, 1};
            if (name == GetParam().stage) next = GetParam().instead;
            scenes.add(handingOver(name, next.label, next.frame, next.stage));
        }
        scenes.add(handingOver("show", "start", 1, 1));
    }
};

// The screens one whole play prints after the start page, up to its return there.
std::string onePlay(int play) {
    std::string screens;
    for (int stage = 1; stage <= UITransitionPage::kTiles; ++stage) {
        const std::string label = UITransitionPage::labelOf(stage);
        screens += "screen: stage map, " + label + " waiting\nscreen: " + label + "\n";
    }
    return screens + "screen: curtain to show\nscreen: show\nscreen: start, after play " +
           std::to_string(play) + "\n";
}

TEST_P(ShellBotTest, PassesOnlyWhenEveryPlayHandsOverInTheGamesOrder) {
    storeAgreement(1);
    RootScene& root = launch();
    ShellBot bot(h, root, scenes, "", [this] { frame(); });
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const SceneBotResult result = bot.playFromLaunch(2);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    const ShellBotCase& c = GetParam();
    EXPECT_EQ(result.passed, c.says.empty()) << c.what << "\n" << printed << said;
    if (c.says.empty()) {
        EXPECT_EQ(result.reached, "work(\"start\", 1, 1)");
        EXPECT_EQ(printed, "screen: preloader\nscreen: start\n" + onePlay(1) + onePlay(2));
        EXPECT_EQ(said, "");
        EXPECT_EQ(root.map().handovers().size(), 14u) << "seven hand-overs a play";
    } else {
        EXPECT_NE(said.find("tovaleen: play " + std::to_string(c.failingPlay) + ": " + c.says),
                  std::string::npos)
            << c.what << "\n"
            << said;
        EXPECT_EQ(printed.find("after play " + std::to_string(c.failingPlay + 1)), std::string::npos)
            << "the failing play is the last one: " << printed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plays, ShellBotTest,
    ::testing::Values(ShellBotCase{"the game's order", "", {}, 0, ""},
                      ShellBotCase{"a stage left out",
                                   "cooking",
                                   {"game2", 2, 4},
                                   1,
                                   "the hand-over to \"game1\" is missing (one to \"game2\" came instead)"},
                      ShellBotCase{"the show page left out",
                                   "game3",
                                   {"start", 1, 1},
                                   1,
                                   "the hand-over to \"show\" is missing (one to \"start\" came instead)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace tov
