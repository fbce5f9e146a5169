#include <gtest/gtest.h>

#include "app/ShellBot.h"
#include "stages/StageTransition.h"
#include "tests/app/RootFixture.h"

namespace tov {
namespace {

// A stage that hands over at once, as its bot plays it.
SceneEntry handingOver(const char* name, std::string label, int frame, int stage) {
    return {.name = name,
            .build = [] { return std::make_shared<MovieClip>(); },
            .bot =
                [label, frame, stage](const SceneBotRun& run) {
                    run.root.transitionMc()->work(label, frame, stage);
                    return SceneBotResult{run.root.transitionMc()->lastCall(), true};
                }};
}

// The game bot over stages that stand in for the last ones: the salon hands over to the show
// page with the plain curtain, and the show page back to the start page.
class ShellBotTest : public testing::RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        scenes = SceneRegistry();
        scenes.add(handingOver("hairsalon", "show", 1, 1));
        scenes.add(handingOver("show", "start", 1, 1));
    }
};

TEST_F(ShellBotTest, ThePlainCurtainLeadsToTheNextStageAndTheStartPageEndsThePlay) {
    storeAgreement(1);
    RootScene& root = launch();
    ShellBot bot(h, root, scenes, "", [this] { frame(); });
    ::testing::internal::CaptureStdout();
    const SceneBotResult result = bot.playFromLaunch();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(result.passed) << printed;
    EXPECT_EQ(result.reached, "work(\"start\", 1, 1)");
    EXPECT_EQ(printed,
              "screen: preloader\n"
              "screen: start\n"
              "screen: stage map, hairsalon waiting\n"
              "screen: hairsalon\n"
              "screen: curtain to show\n"
              "screen: show\n"
              "screen: start, after the last stage\n");
    EXPECT_EQ(root.countPlay, 2) << "the start page visited twice";
}

}  // namespace
}  // namespace tov
