#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Screenshot.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

namespace fs = std::filesystem;

// What may wait at or beside a screenshot's path, and whether the picture is written.
struct Target {
    const char* label;
    void (*make)(const fs::path& target, const fs::path& victim);
    bool written;
};

std::ostream& operator<<(std::ostream& out, const Target& target) {
    return out << target.label;
}

class ScreenshotFileTest : public ::testing::TestWithParam<Target> {
protected:
    test::TempDir dir;
    LogCapture log;
};

// The picture goes to a fresh file of its own: a link planted where a writer's temporary file
// might be is never written through, and a target that is a link, FIFO or device is refused
// and left as it is. The file the links point to keeps its bytes.
TEST_P(ScreenshotFileTest, WritesOnlyAFileOfItsOwn) {
    Log::setEchoToStderr(false);
    const fs::path target = dir / "shot.png";
    const fs::path victim = dir / "victim";
    test::putBytes(victim, "precious");
    GetParam().make(target, victim);
    const auto before = fs::symlink_status(target).type();
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G'};

    EXPECT_EQ(Screenshot::writeFile(target.string(), png), GetParam().written);
    EXPECT_EQ(test::bytesOf(victim), "precious");
    if (GetParam().written) {
        EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
        EXPECT_EQ(test::bytesOf(target), "\x89PNG");
    } else {
        EXPECT_EQ(fs::symlink_status(target).type(), before);
        EXPECT_TRUE(log.contains("[Render] cannot write " + target.string()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ScreenshotFileTest,
    ::testing::Values(
        Target{"NewFile", [](const fs::path&, const fs::path&) {}, true},
        Target{"OldPicture", [](const fs::path& target, const fs::path&) { test::putBytes(target, "old"); },
               true},
        Target{"LinkAtTheOldTemporaryName",
               [](const fs::path& target, const fs::path& victim) {
                   fs::create_symlink(victim, target.string() + ".part");
               },
               true},
        Target{"LinkToAFile",
               [](const fs::path& target, const fs::path& victim) { fs::create_symlink(victim, target); },
               false},
        Target{"Fifo",
               [](const fs::path& target, const fs::path&) { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); },
               false},
        Target{"Folder", [](const fs::path& target, const fs::path&) { fs::create_directory(target); },
               false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tov
