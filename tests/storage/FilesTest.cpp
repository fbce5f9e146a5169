#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/storage/Files.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

class FilesTest : public ::testing::Test {
protected:
    test::TempDir dir;

    std::size_t entriesIn(const std::filesystem::path& folder) {
        std::size_t n = 0;
        for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder)) ++n;
        return n;
    }
};

TEST_F(FilesTest, WriteReplacesContentAndLeavesNoTemporaryFile) {
    auto file = dir / "a/b/object.json";
    ASSERT_TRUE(Files::writeAtomically(file, "first"));
    ASSERT_TRUE(Files::writeAtomically(file, std::string("se\0cond", 7)));
    EXPECT_EQ(test::bytesOf(file), std::string("se\0cond", 7));
    EXPECT_EQ(entriesIn(dir / "a/b"), 1u);
}

TEST_F(FilesTest, ReadGivesBytesOrTheReason) {
    test::putBytes(dir / "data.bin", std::string("\x00\xff\x01", 3));
    std::error_code error;
    EXPECT_EQ(Files::readAll(dir / "data.bin", error), std::string("\x00\xff\x01", 3));
    EXPECT_FALSE(error);

    EXPECT_EQ(Files::readAll(dir / "missing", error), std::nullopt);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST_F(FilesTest, FailedWriteKeepsTheTargetAndCleansUp) {
    // A folder in the target's place: the rename fails after the temporary file was written.
    std::filesystem::create_directories(dir / "target/inside");
    std::string why;
    EXPECT_FALSE(Files::writeAtomically(dir / "target", "new", &why));
    EXPECT_NE(why.find("cannot replace"), std::string::npos) << why;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "target/inside"));
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    // A file in a parent folder's place.
    test::putBytes(dir / "plain", "x");
    EXPECT_FALSE(Files::writeAtomically(dir / "plain/child", "new", &why));
    EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
    EXPECT_EQ(test::bytesOf(dir / "plain"), "x");
}

TEST_F(FilesTest, KeepingAnExistingFileWritesOnlyANewOneWithTheGivenPermissions) {
    const Files::WriteOptions keep{.existing = Files::Existing::Keep, .mode = 0644};
    auto file = dir / "picture.jpg";
    EXPECT_EQ(Files::write(file, "new", keep), Files::WriteResult::Written);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644 & ~mask));

    EXPECT_EQ(Files::write(file, "newer", keep), Files::WriteResult::Exists);
    EXPECT_EQ(test::bytesOf(file), "new");
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "the temporary file is gone";

    EXPECT_TRUE(Files::writeAtomically(file, "replaced"));
    EXPECT_EQ(test::bytesOf(file), "replaced");
}

}  // namespace
}  // namespace tov
