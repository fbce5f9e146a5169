/*
 * Runs the whole program through GameMain::run with command line options and judges it from
 * outside, by exit code, printed text and the files it writes. Each run gets a data folder inside
 * a temporary directory, so it leaves the user's own data alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

class SceneRunnerTest : public ::testing::Test {
protected:
    SceneRunnerTest() { Log::setEchoToStderr(false); }
    // The shared library outlives a run, so it is dropped here and the next test doesn't start
    // with this one's.
    ~SceneRunnerTest() override { Library::setShared(nullptr); }

    CommandLine options(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        std::string error;
        auto parsed = CommandLine::parse(args, error);
        EXPECT_TRUE(parsed) << error;
        return parsed.value_or(CommandLine{});
    }

    test::TempDir dir;
};

TEST_F(SceneRunnerTest, AutoplayReachesTheHandOverAndShootsEveryStep) {
    fs::path shots = dir / "shots";
    auto run = options(
        {"--headless", "--scene", "hairsalon", "--autoplay", "--screenshots", shots.string(), "--seed", "7"});
    ::testing::internal::CaptureStdout();
    int code = GameMain::run(run);
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(printed, "work(\"cooking\", 2, 2)\n");

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(shots)) {
        // Files of 1000 bytes or less are left out, so an empty screenshot shows up as a wrong
        // count.
        if (fs::file_size(entry.path()) > 1000) files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    // Sorted by name, "finished.png" comes first, one more file follows, and the twelve steps fill
    // places 2 to 13.
    ASSERT_EQ(files.size(), 14u);
    EXPECT_EQ(files.front(), "finished.png");
    EXPECT_EQ(files[2], "step-01-shampoo.png");
    EXPECT_EQ(files.back(), "step-12-hair-ornament.png");
}

TEST_F(SceneRunnerTest, BadSceneOptionsAreRefused) {
    // The three cases are an unknown scene, autoplay without headless, and autoplay without a
    // scene. Each must end with code 2 and a message on stderr.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--headless", "--scene", "kitchen-sink"},
                                                                  {"--scene", "hairsalon", "--autoplay"},
                                                                  {"--headless", "--autoplay"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(GameMain::run(options(args)), 2) << args[1];
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("tovaleen:"), std::string::npos);
    }
}

TEST_F(SceneRunnerTest, HeadlessWithoutTheBotRunsItsFramesAndWritesTheScreenshot) {
    fs::path shot = dir / "salon.png";
    // With no bot to end the run, the 60 frames set its length.
    EXPECT_EQ(GameMain::run(options(
                  {"--headless", "--scene", "hairsalon", "--frames", "60", "--screenshot", shot.string()})),
              0);
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
}  // namespace tov
