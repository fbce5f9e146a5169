#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "stages/SceneRegistry.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() { Log::setEchoToStderr(false); }
    ~GameSceneTest() override { Library::setShared(nullptr); }

    CommandLine options(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        std::string error;
        auto parsed = CommandLine::parse(args, error);
        EXPECT_TRUE(parsed) << error;
        return parsed.value_or(CommandLine{});
    }

    test::TempDir dir;
};

TEST_F(GameSceneTest, AutoplayReachesTheHandOverAndShootsEveryStep) {
    fs::path shots = dir / "shots";
    auto run = options(
        {"--headless", "--scene", "hairsalon", "--autoplay", "--screenshots", shots.string(), "--seed", "7"});
    ::testing::internal::CaptureStdout();
    int code = Game(run).run();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(printed, "work(\"cooking\", 2, 2)\n");

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(shots)) {
        if (fs::file_size(entry.path()) > 1000) files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 14u);
    EXPECT_EQ(files.front(), "finished.png");
    EXPECT_EQ(files[2], "step-01-shampoo.png");
    EXPECT_EQ(files.back(), "step-12-hair-ornament.png");
}

// The options, and what the refusal says.
struct BadSceneOptions {
    std::vector<std::string> args;
    std::string says;
};

void PrintTo(const BadSceneOptions& bad, std::ostream* os) {
    for (const auto& arg : bad.args) *os << arg << ' ';
}

class GameSceneRefusalTest : public GameSceneTest, public ::testing::WithParamInterface<BadSceneOptions> {};

TEST_P(GameSceneRefusalTest, IsRefusedWithExitTwoAndSaysWhy) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Game(options(GetParam().args)).run(), 2);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("tovaleen: " + GetParam().says), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    BadSceneOptions, GameSceneRefusalTest,
    ::testing::Values(
        BadSceneOptions{{"--headless", "--scene", "kitchen-sink"},
                        "no scene \"kitchen-sink\" to open (scenes: consent, hairsalon)"},
        BadSceneOptions{{"--scene", "hairsalon", "--autoplay"}, "--autoplay runs with --headless"},
        BadSceneOptions{{"--headless", "--autoplay"},
                        "--autoplay plays one scene: add --scene NAME (scenes: consent, hairsalon)"},
        BadSceneOptions{{"--headless", "--scene", "consent", "--autoplay"},
                        "the scene \"consent\" has no bot to play it"}));

// A screenshots folder that cannot be made: under a file, or where nobody may write.
class GameScreenshotsFolderTest : public GameSceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(GameScreenshotsFolderTest, IsRefusedWithExitTwoBeforeTheRun) {
    std::ofstream(dir / "file") << "not a folder";
    const std::string shots = GetParam() == "under-a-file" ? (dir / "file" / "shots").string() : GetParam();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code =
        Game(options({"--headless", "--scene", "hairsalon", "--autoplay", "--screenshots", shots})).run();
    std::string said = ::testing::internal::GetCapturedStderr();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 2);
    EXPECT_NE(said.find("tovaleen: --screenshots " + shots + ": the folder cannot be made ("),
              std::string::npos)
        << said;
    EXPECT_EQ(printed, "") << "the bot never played";
}

INSTANTIATE_TEST_SUITE_P(Folders, GameScreenshotsFolderTest,
                         ::testing::Values("under-a-file", "/proc/tov-screenshots/shots"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(GameScenes, TheGameOpensItsConsentRunAndEveryStageByName) {
    SceneRegistry scenes = Game::scenes();
    EXPECT_EQ(scenes.names(), (std::vector<std::string>{"consent", "hairsalon"}));
    const SceneEntry* salon = scenes.find("hairsalon");
    ASSERT_NE(salon, nullptr);
    EXPECT_TRUE(salon->build && salon->bot && !salon->consentLayer);
    const SceneEntry* consent = scenes.find("consent");
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->consentLayer && !consent->build && !consent->bot);
}

TEST_F(GameSceneTest, HeadlessWithoutTheBotRunsItsFramesAndWritesTheScreenshot) {
    fs::path shot = dir / "salon.png";
    EXPECT_EQ(
        Game(options({"--headless", "--scene", "hairsalon", "--frames", "60", "--screenshot", shot.string()}))
            .run(),
        0);
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
}  // namespace tov
