/*
 * Exercises file reading, atomic writing and the clean-up of leftover temporary files in a
 * temporary folder. The write tests look at the target's bytes and also count directory entries,
 * which exposes a temporary file left behind. Parameterised tests put FIFOs, folders, links and
 * other odd things where a regular file is expected and check that they are refused and unchanged.
 * The last test builds file names from real process ids to separate stale temporaries from those
 * to keep.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/storage/Files.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NotAFile.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

class FilesTest : public ::testing::Test {
protected:
    test::TempDir dir;

    // Counts direct children only: the iterator does not descend into subfolders and skips the dot
    // entries.
    std::size_t entriesIn(const std::filesystem::path& folder) {
        std::size_t n = 0;
        for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder)) ++n;
        return n;
    }
};

TEST_F(FilesTest, WriteReplacesContentAndLeavesNoTemporaryFile) {
    // Neither a nor a/b exists yet, so the first write also has to create the parent folders.
    auto file = dir / "a/b/object.json";
    ASSERT_TRUE(Files::writeAtomically(file, "first"));
    // The explicit length of 7 keeps the NUL and what follows it; without it the string would end
    // after "se".
    ASSERT_TRUE(Files::writeAtomically(file, std::string("se\0cond", 7)));
    EXPECT_EQ(test::bytesOf(file), std::string("se\0cond", 7));
    EXPECT_EQ(entriesIn(dir / "a/b"), 1u);
}

TEST_F(FilesTest, ReadGivesBytesOrTheReason) {
    test::putBytes(dir / "data.bin", std::string("\x00\xff\x01", 3));
    std::error_code error;
    // The file holds exactly 3 bytes, the same as the limit. NUL and 0xff must come through
    // unchanged.
    EXPECT_EQ(Files::readAll(dir / "data.bin", error, 3), std::string("\x00\xff\x01", 3));
    EXPECT_FALSE(error);

    EXPECT_EQ(Files::readAll(dir / "missing", error, 3), std::nullopt);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

// Only regular files within the limit are read; nothing else is waited on or read in part.
class FilesReadNotAFileTest : public FilesTest, public ::testing::WithParamInterface<test::NotAFile> {};

TEST_P(FilesReadNotAFileTest, IsRefusedWithoutWaiting) {
    constexpr std::size_t kLimit = 4096;
    const auto file = dir / "kelEU.json";
    test::putInPlace(GetParam(), file, kLimit);
    std::optional<std::string> bytes;
    std::error_code error;
    // Opening a FIFO for reading normally blocks until a writer comes, so the read runs under a
    // time cap and a hang becomes a failed assertion.
    ASSERT_TRUE(test::returnsWithinCap(file, [&] { bytes = Files::readAll(file, error, kLimit); }));
    EXPECT_EQ(bytes, std::nullopt);
    // The oversized kind is a regular file beyond 4096 bytes and has its own error; the other
    // kinds share one.
    EXPECT_EQ(error, GetParam() == test::NotAFile::Oversized ? Files::ReadError::TooLarge
                                                             : Files::ReadError::NotARegularFile)
        << error.message();
}

INSTANTIATE_TEST_SUITE_P(Kinds, FilesReadNotAFileTest, test::everyNotAFile(),
                         [](const auto& info) { return std::string(test::nameOf(info.param)); });

TEST_F(FilesTest, ReadTakesAFileOfExactlyTheLimit) {
    test::putBytes(dir / "full", std::string(4096, 'x'));
    std::error_code error;
    EXPECT_EQ(Files::readAll(dir / "full", error, 4096), std::string(4096, 'x'));
    // One byte under the file's size: the result is an error, not the first 4095 bytes.
    EXPECT_EQ(Files::readAll(dir / "full", error, 4095), std::nullopt);
    EXPECT_EQ(error, Files::ReadError::TooLarge);
}

TEST_F(FilesTest, FailedWriteKeepsTheTargetAndCleansUp) {
    // A file in a parent folder's place (a folder in the target's place: FilesOddTargetTest).
    std::string why;
    test::putBytes(dir / "plain", "x");
    // "plain" is a file, so it cannot serve as the parent folder. The write fails before there is
    // a target, and the reason goes to the optional string.
    EXPECT_FALSE(Files::writeAtomically(dir / "plain/child", "new", &why));
    EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
    EXPECT_EQ(test::bytesOf(dir / "plain"), "x");
}

TEST_F(FilesTest, KeepingAnExistingFileWritesOnlyANewOneWithTheGivenPermissions) {
    const Files::WriteOptions keep{.existing = Files::Existing::Keep, .mode = 0644};
    auto file = dir / "picture.jpg";
    EXPECT_EQ(Files::write(file, "new", keep), Files::WriteResult::Written);
    // umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The process mask still applies to the requested mode: 0644 under a mask of 027 gives 0640.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644 & ~mask));

    // Keep reports an existing file as a result of its own, apart from Written, and leaves the old
    // bytes.
    EXPECT_EQ(Files::write(file, "newer", keep), Files::WriteResult::Exists);
    EXPECT_EQ(test::bytesOf(file), "new");
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "the temporary file is gone";

    // The plain atomic write has no such restriction and replaces the same file.
    EXPECT_TRUE(Files::writeAtomically(file, "replaced"));
    EXPECT_EQ(test::bytesOf(file), "replaced");
}

// Whatever stands at the target and is not a regular file stays as it is: a link (and the
// file it points to), a FIFO or device, a folder.
struct OddTarget {
    const char* label;
    // Builds the odd thing at target. The victim is an existing regular file, which only the link
    // kinds make use of.
    std::function<void(const std::filesystem::path& target, const std::filesystem::path& victim)> make;
};

class FilesOddTargetTest : public FilesTest, public ::testing::WithParamInterface<OddTarget> {};

TEST_P(FilesOddTargetTest, IsRefusedAndLeftAlone) {
    const auto target = dir / "shot.png";
    const auto victim = dir / "victim";
    test::putBytes(victim, "precious");
    GetParam().make(target, victim);
    // symlink_status looks at the link itself, so a link replaced by a regular file would change
    // the type.
    const auto before = std::filesystem::symlink_status(target).type();
    std::string why;
    EXPECT_FALSE(Files::writeAtomically(target, "PNG", &why));
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), before);
    // Fails if the write had gone through the link into the file behind it.
    EXPECT_EQ(test::bytesOf(victim), "precious");
    // The two are target and victim. What lies inside the folder kind is not counted, and a
    // dangling link counts as one entry.
    EXPECT_EQ(entriesIn(dir.path()), 2u) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FilesOddTargetTest,
                         ::testing::Values(OddTarget{"SymlinkToAFile",
                                                     [](const auto& target, const auto& victim) {
                                                         std::filesystem::create_symlink(victim, target);
                                                     }},
                                           OddTarget{"DanglingSymlink",
                                                     [](const auto& target, const auto& victim) {
                                                         // The link's destination does not exist, so a check
                                                         // that follows links would take the target for a
                                                         // free name.
                                                         std::filesystem::create_symlink(
                                                             victim.string() + "-missing", target);
                                                     }},
                                           OddTarget{"Fifo",
                                                     [](const auto& target, const auto&) {
                                                         // An ASSERT in a lambda leaves only the lambda, not
                                                         // the test that calls it.
                                                         ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
                                                     }},
                                           OddTarget{"Folder",
                                                     [](const auto& target, const auto&) {
                                                         // Creates the target as a folder with another one
                                                         // inside, so it is not empty.
                                                         std::filesystem::create_directories(target / "in");
                                                     }}),
                         [](const auto& info) { return std::string(info.param.label); });

// Writers killed before their rename leave ".<name>.tovtmp-<pid>-<run>-<n>". Those of a gone
// process, or of an earlier process that had this one's pid, go; anything else stays.
TEST_F(FilesTest, StaleTemporaryFilesOfOursAreRemoved) {
    // Gives a process id that existed and is now gone. The child uses _exit to skip the test
    // program's exit handlers, and waitpid reaps it; as a zombie it would still count as an
    // existing process.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    const std::string self = std::to_string(::getpid());
    // The parent of the test process stands for another writer that is still running.
    const std::string alive = std::to_string(::getppid());
    const std::string run = "0123456789abcdef";

    // A gone process at the top level, the same in a subfolder with a two-digit counter, and this
    // process's own id with a run that is not its own.
    const std::vector<std::string> stale = {".kelEU.json.tovtmp-" + gone + "-" + run + "-0",
                                            "sub/.agree.ptx.tovtmp-" + gone + "-" + run + "-12",
                                            ".localization.json.tovtmp-" + self + "-" + run + "-3"};
    // Each name fails one condition: no temporary marker, a live process, another marker, no
    // leading dot, a run of 4 digits instead of 16, and text after the counter.
    const std::vector<std::string> kept = {"kelEU.json",
                                           ".kelEU.json.tovtmp-" + alive + "-" + run + "-0",
                                           ".kelEU.json.tmp-" + gone + "-0",
                                           "kelEU.json.tovtmp-" + gone + "-" + run + "-0",
                                           ".kelEU.json.tovtmp-" + gone + "-0123-0",
                                           ".kelEU.json.tovtmp-" + gone + "-" + run + "-0.png"};
    for (const auto& name : stale) test::putBytes(dir / name, "x");
    for (const auto& name : kept) test::putBytes(dir / name, "x");
    // A folder whose name matches in full. It comes after the loops because create_directory makes
    // one level only and "sub" appears with the stale file written there.
    std::filesystem::create_directory(dir / ("sub/.dir.tovtmp-" + gone + "-" + run + "-0"));

    // Returns the number removed, here 3; the folder is not among them.
    EXPECT_EQ(Files::removeStaleTemporaries(dir.path()), stale.size());
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir / ("sub/.dir.tovtmp-" + gone + "-" + run + "-0")));
}

}  // namespace
}  // namespace tov
