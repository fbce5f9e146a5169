/*
 * Runs the game from parsed command line arguments to its exit, then decodes the PNG it wrote and
 * checks the picture's size and that it is opaque.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/render/PngCodec.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

// A headless run writes the stage at the stage's size, or at the size --window asks for.
TEST(HeadlessScreenshotTest, TheStageIsWrittenAtTheAskedSize) {
    Log::setEchoToStderr(false);
    test::TempDir dir;
    struct Case {
        std::vector<std::string> extra;
        int width, height;
    };
    const Case cases[] = {{{}, 1280, 768}, {{"--window", "1920x1080"}, 1920, 1080}};
    for (const Case& c : cases) {
        // The width in the name gives each run its own file, shot-1280.png and shot-1920.png, so
        // the second cannot pass on the first one's picture.
        std::string path = (dir / ("shot-" + std::to_string(c.width) + ".png")).string();
        std::vector<std::string> args = {
            "--headless", "--frames", "2", "--screenshot", path, "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        std::string error;
        auto options = CommandLine::parse(args, error);
        ASSERT_TRUE(options) << error;
        // The temporary Game is destroyed at the end of this statement, before the shared library
        // is dropped for the next run.
        EXPECT_EQ(Game(*options).run(), 0);
        Library::setShared(nullptr);

        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        auto picture = PngCodec::decode(bytes, path);
        ASSERT_NE(picture, nullptr) << path;
        EXPECT_EQ(picture->width(), c.width);
        EXPECT_EQ(picture->height(), c.height);
        EXPECT_FALSE(picture->transparent());
    }
}

}  // namespace
}  // namespace tov
