/*
 * Checks a text format made of a two-byte count, high byte first, followed by that many bytes of
 * UTF-8. The first tests work on strings in memory, with a table of malformed inputs and the
 * largest length the count can hold. The on-disk tests go through write() and read() in a
 * temporary folder and capture the log, since failures there are both returned and logged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/LengthPrefixedFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

using namespace std::string_literals;

struct DecodeCase {
    const char* label;
    std::string bytes;
    // nullopt means the bytes are rejected, which differs from an empty text that was decoded.
    std::optional<std::string> text;
};

TEST(LengthPrefixedFileTest, DecodesTheCountedBytes) {
    // The s suffix keeps NUL bytes, which would end a plain literal. Count and text are separate
    // literals because a hex escape takes in all hex digits that follow: "\x03abc" would be read
    // as one escape.
    const std::vector<DecodeCase> cases = {
        {"no bytes", ""s, std::nullopt},
        {"half a count", "\x00"s, std::nullopt},
        {"empty text", "\x00\x00"s, ""s},
        {"exact",
         "\x00\x03"
         "abc"s,
         "abc"s},
        {"count beyond the end",
         "\x00\x04"
         "abc"s,
         std::nullopt},
        {"trailing bytes ignored",
         "\x00\x02"
         "abc"s,
         "ab"s},
        {"high byte of the count", "\x01\x00"s + std::string(256, 'k'), std::string(256, 'k')},
        {"largest count, short file",
         "\xff\xff"
         "abc"s,
         std::nullopt},
        {"multi-byte UTF-8",
         "\x00\x05"
         "\xc3\xa9\xe2\x82\xac"s,
         "\xc3\xa9\xe2\x82\xac"s},
        {"four-byte UTF-8",
         "\x00\x04"
         "\xf0\x9f\x98\x80"s,
         "\xf0\x9f\x98\x80"s},
        {"invalid byte",
         "\x00\x01"
         "\xff"s,
         std::nullopt},
        {"sequence cut by the count",
         "\x00\x01"
         "\xc3\xa9"s,
         std::nullopt},
        {"overlong slash",
         "\x00\x02"
         "\xc0\xaf"s,
         std::nullopt},
        {"surrogate",
         "\x00\x03"
         "\xed\xa0\x80"s,
         std::nullopt},
        {"above U+10FFFF",
         "\x00\x04"
         "\xf4\x90\x80\x80"s,
         std::nullopt},
        {"NUL inside the text",
         "\x00\x03"
         "a\0b"s,
         "a\0b"s},
    };
    for (const auto& c : cases) {
        // The label is printed on failure, as the raw bytes are hard to tell apart.
        EXPECT_EQ(LengthPrefixedFile::decode(c.bytes), c.text) << c.label;
    }
}

TEST(LengthPrefixedFileTest, EncodesUpToTheLimitAndRoundTrips) {
    auto largest = LengthPrefixedFile::encode(std::string(65535, 'x'));
    ASSERT_TRUE(largest);
    // 65535 bytes of text plus 2 for the count.
    EXPECT_EQ(largest->size(), 65537u);
    EXPECT_EQ(largest->substr(0, 2), "\xff\xff"s);

    // One byte more no longer fits into 16 bits, so there is no result rather than a shortened
    // text.
    EXPECT_FALSE(LengthPrefixedFile::encode(std::string(65536, 'x')));
    // A lead byte without its continuation byte is invalid UTF-8, so encoding refuses what
    // decoding would reject.
    EXPECT_FALSE(LengthPrefixedFile::encode("\xc3"s));

    const std::string text = "key1,key2,\xd8\xb3\xd9\x84\xd8\xa7\xe4\xb8\xad\xe6\x96\x87";
    auto encoded = LengthPrefixedFile::encode(text);
    ASSERT_TRUE(encoded);
    // The count is in bytes, not characters: 10 ASCII bytes, three letters of 2 bytes and two of 3
    // bytes make 22, or 0x16.
    EXPECT_EQ(encoded->substr(0, 2), "\x00\x16"s);
    EXPECT_EQ(LengthPrefixedFile::decode(*encoded), text);
}

class LengthPrefixedFileOnDisk : public ::testing::Test {
protected:
    test::TempDir dir;
    LogCapture log;
};

TEST_F(LengthPrefixedFileOnDisk, WritesIntoNewFoldersAndReadsBack) {
    auto file = dir / "kelvaroinstalledList/installedGames.str";
    ASSERT_TRUE(LengthPrefixedFile::write(file, "AAA,BBB"));
    // Seven bytes of text, so the file starts with 0 and 7.
    EXPECT_EQ(test::bytesOf(file),
              "\x00\x07"
              "AAA,BBB"s);
    EXPECT_EQ(LengthPrefixedFile::read(file), "AAA,BBB");

    ASSERT_TRUE(LengthPrefixedFile::write(file, "1"));
    EXPECT_EQ(LengthPrefixedFile::read(file), "1");
    EXPECT_TRUE(log.lines().empty());
}

// A file that does not exist is a normal state: the result is an empty text, not nullopt, and
// nothing is logged.
TEST_F(LengthPrefixedFileOnDisk, MissingFileReadsAsEmptyText) {
    EXPECT_EQ(LengthPrefixedFile::read(dir / "agree.ptx"), "");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LengthPrefixedFileOnDisk, UnreadableFilesAreReportedNotGuessed) {
    // The count promises 9 bytes and only 3 follow. This fails in decoding, while the folder below
    // fails in reading, and each has its own log message.
    test::putBytes(dir / "short.ptx",
                   "\x00\x09"
                   "abc"s);
    std::filesystem::create_directories(dir / "folder.ptx");

    EXPECT_EQ(LengthPrefixedFile::read(dir / "short.ptx"), std::nullopt);
    EXPECT_TRUE(log.contains("unreadable text file"));
    EXPECT_EQ(LengthPrefixedFile::read(dir / "folder.ptx"), std::nullopt);
    EXPECT_TRUE(log.contains("cannot read"));
}

TEST_F(LengthPrefixedFileOnDisk, TextOverTheLimitWritesNothing) {
    auto file = dir / "privacypolicy.ptx";
    ASSERT_TRUE(LengthPrefixedFile::write(file, "old"));

    // The length is refused before the target is touched, so the old text can still be read.
    EXPECT_FALSE(LengthPrefixedFile::write(file, std::string(65536, 'x')));
    EXPECT_TRUE(log.contains("over 65535 bytes"));
    EXPECT_EQ(LengthPrefixedFile::read(file), "old");

    EXPECT_FALSE(LengthPrefixedFile::write(dir / "new.ptx", std::string(70000, 'x')));
    // The refused write does not leave an empty or partial file at a new name either.
    EXPECT_FALSE(std::filesystem::exists(dir / "new.ptx"));
}

TEST_F(LengthPrefixedFileOnDisk, FailedWriteIsLogged) {
    // A regular file stands where the parent folder would have to be, so the write cannot create
    // its path.
    test::putBytes(dir / "blocker", "a file where a folder should be");
    EXPECT_FALSE(LengthPrefixedFile::write(dir / "blocker/agree.ptx", "1"));
    EXPECT_TRUE(log.contains("cannot write"));
}

}  // namespace
}  // namespace tov
