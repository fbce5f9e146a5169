#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "platform/storage/FileLimits.h"
#include "platform/storage/LengthPrefixedFile.h"
#include "platform/storage/SharedObject.h"
#include "tests/storage/StorageFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NotAFile.h"

namespace tov {
namespace {

// The files read at start-up, each with what the game does with one it cannot read.
struct StoredFile {
    const char* label;
    const char* file;  // below the data folder
    std::size_t limit;
    // Reads the file the way the game does; true when it was taken as unreadable.
    std::function<bool(const std::filesystem::path&)> readsAsUnreadable;
    const char* logged;
    // A file of that many bytes the reader would take if it had no limit.
    std::string (*readableOfSize)(std::size_t);
};

std::string objectOfSize(std::size_t bytes) {
    return "{\"a\":\"" + std::string(bytes - 8, 'x') + "\"}";
}

std::string countedTextOfSize(std::size_t bytes) {
    return std::string(
               "\x00\x01"
               "1",
               3) +
           std::string(bytes - 3, 'x');
}

std::ostream& operator<<(std::ostream& out, const StoredFile& stored) {
    return out << stored.label;
}

bool storageObjectStartsEmpty(const char* name) {
    auto object = SharedObject::getLocal(name);
    return object && object->data.empty();
}

const StoredFile kStoredFiles[] = {
    {"ConsentRecord", "kelEU.json", FileLimits::kStorageObject,
     [](const auto&) { return storageObjectStartsEmpty("kelEU"); }, "stored file is unreadable",
     objectOfSize},
    {"LanguageChoice", "localization.json", FileLimits::kStorageObject,
     [](const auto&) { return storageObjectStartsEmpty("localization"); }, "stored file is unreadable",
     objectOfSize},
    {"PrivacyText", "privacyPolicyDorvane/privacypolicy.ptx", FileLimits::kLengthPrefixed,
     [](const auto& file) { return !LengthPrefixedFile::read(file); }, "cannot read", countedTextOfSize},
    {"Agreement", "privacyPolicyDorvane/agree.ptx", FileLimits::kLengthPrefixed,
     [](const auto& file) { return !LengthPrefixedFile::read(file); }, "cannot read", countedTextOfSize},
};

class StoredFileKindsTest : public test::StorageFixture,
                            public ::testing::WithParamInterface<std::tuple<StoredFile, test::NotAFile>> {};

// A FIFO, a folder or an oversized file in a stored file's place neither stops the start nor
// is read: it is unreadable, logged and kept aside, and the next write puts a good file there.
TEST_P(StoredFileKindsTest, IsUnreadableKeptAsideAndWrittenOverLater) {
    const auto& stored = std::get<StoredFile>(GetParam());
    const auto kind = std::get<test::NotAFile>(GetParam());
    const auto file = dir / "data" / stored.file;
    if (kind == test::NotAFile::Oversized) {
        test::putBytes(file, stored.readableOfSize(stored.limit + 1));
    } else {
        test::putInPlace(kind, file, stored.limit);
    }
    bool unreadable = false;
    ASSERT_TRUE(test::returnsWithinCap(file, [&] { unreadable = stored.readsAsUnreadable(file); }));
    EXPECT_TRUE(unreadable);
    EXPECT_TRUE(log.contains(stored.logged));
    EXPECT_TRUE(log.contains("kept as " + file.filename().string() + ".corrupt-1"));
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::not_found);

    ASSERT_TRUE(LengthPrefixedFile::write(file, "1"));
    EXPECT_EQ(LengthPrefixedFile::read(file), "1");
}

INSTANTIATE_TEST_SUITE_P(StartUpFiles, StoredFileKindsTest,
                         ::testing::Combine(::testing::ValuesIn(kStoredFiles), test::everyNotAFile()),
                         test::LabelAndKindName());

using StoredObjectSizeTest = test::StorageFixture;

TEST_F(StoredObjectSizeTest, ObjectTooLargeToReadBackIsNotWritten) {
    auto object = SharedObject::getLocal("kelEU");
    object->data["a"] = 1;
    ASSERT_TRUE(object->flush());
    const std::string stored = test::bytesOf(dir / "data/kelEU.json");
    object->data["big"] = std::string(FileLimits::kStorageObject, 'x');
    EXPECT_FALSE(object->flush());
    EXPECT_TRUE(log.contains("too large to read back"));
    EXPECT_EQ(test::bytesOf(dir / "data/kelEU.json"), stored);
}

}  // namespace
}  // namespace tov
