/*
 * Checks how a storage object is opened, flushed, cleared and recovered from damage, working in
 * the fixture's temporary data folder. Opening a name that is still held gives the same instance,
 * so tests that want to see the stored content first let go of the object, by a scope or a reset.
 * Files are planted and inspected with plain stream helpers, so that a fault in the storage code
 * cannot hide itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/SharedObject.h"
#include "tests/storage/StorageFixture.h"
#include "tests/support/FileBytes.h"

namespace tov {
namespace {

using nlohmann::json;
using namespace std::string_literals;

class SharedObjectTest : public test::StorageFixture {
protected:
    std::filesystem::path fileOf(const std::string& name) { return dir / "data" / (name + ".json"); }
};

TEST_F(SharedObjectTest, FlushedValuesComeBackAfterReopening) {
    // The big number is 2^53 + 1, which a double cannot hold: a store that passed it through one
    // would give back 9007199254740992. The text covers multi-byte characters and ones JSON must
    // escape.
    const json values = {{"loc", "de"},
                         {"level", {{"int_agree", 1}, {"str_country", "FR"}, {"int_age", nullptr}}},
                         {"list", json::array({"a", 2, 3.5, true, false})},
                         {"big", 9007199254740993ULL},
                         {"text", "\xe4\xb8\xad\xd8\xb9 \"quoted\"\n"}};
    {
        auto object = SharedObject::getLocal("localization");
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->data.empty());
        object->data = values;
        ASSERT_TRUE(object->flush());
    }
    auto reopened = SharedObject::getLocal("localization");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->data, values);
    EXPECT_EQ(reopened->file(), fileOf("localization"));
    // The first opening found no file at all, and that must not be logged as a problem either.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SharedObjectTest, UnflushedChangesAreNotStored) {
    {
        auto object = SharedObject::getLocal("kelEU");
        object->data["level"] = 1;
    }
    EXPECT_FALSE(std::filesystem::exists(fileOf("kelEU")));
    // The changed object went away with its scope, so this one starts from the disk, where there
    // is no file.
    EXPECT_TRUE(SharedObject::getLocal("kelEU")->data.empty());
}

TEST_F(SharedObjectTest, OneInstancePerNameAndDataFolder) {
    auto first = SharedObject::getLocal("Kelvaro_data");
    auto second = SharedObject::getLocal("Kelvaro_data");
    EXPECT_EQ(first, second);
    EXPECT_NE(first, SharedObject::getLocal("kelvaroinstalledList"));

    // The folder is part of the identity: the same name gives a new object although the first is
    // still held.
    Paths::setDataDir(dir / "other");
    auto elsewhere = SharedObject::getLocal("Kelvaro_data");
    EXPECT_NE(first, elsewhere);
    EXPECT_EQ(elsewhere->file(), dir / "other/Kelvaro_data.json");
}

TEST_F(SharedObjectTest, NamesThatCannotBeFileNamesAreRefused) {
    // The s suffix keeps the whole of "nul\0x", five characters; as a plain C string it would end
    // at "nul" and the NUL would go untested.
    for (const std::string& name :
         {""s, "."s, ".."s, "a/b"s, "../escape"s, "a\\b"s, "tab\there"s, "nul\0x"s, std::string(201, 'n')}) {
        EXPECT_EQ(SharedObject::getLocal(name), nullptr) << name;
    }
    EXPECT_TRUE(log.contains("refused storage object name"));
    // Spaces and non-ASCII letters are accepted, so the refusals above are not a ban on everything
    // unusual.
    EXPECT_TRUE(SharedObject::getLocal("name with spaces \xc3\xa9"));
}

struct BadFile {
    const char* label;
    std::string bytes;
};

TEST_F(SharedObjectTest, UnreadableFileOpensEmptyAndIsKeptAside) {
    // A file of zero bytes counts as damaged, unlike a missing one. "not an object" is valid JSON
    // but has an array at the top, where an object is required.
    const std::vector<BadFile> cases = {
        {"garbage", "\xff\xfe\x00garbage"s},
        {"truncated", R"({"loc":"de","level":{"int_ag)"},
        {"empty", ""},
        {"not an object", R"(["loc","de"])"},
        {"too deep", std::string(300, '[') + std::string(300, ']')},
        {"trailing junk", R"({"loc":"de"} x)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the copy set aside by the previous case would still hold the number 1, and
        // the check of corrupt-1 below would read the wrong bytes.
        std::filesystem::remove_all(dir / "data");
        test::putBytes(fileOf("kelEU"), c.bytes);
        log.clear();

        auto object = SharedObject::getLocal("kelEU");
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->data.empty());
        EXPECT_TRUE(log.contains("warning: stored file is unreadable"));
        EXPECT_FALSE(std::filesystem::exists(fileOf("kelEU")));
        EXPECT_EQ(test::bytesOf(dir / "data/kelEU.json.corrupt-1"), c.bytes);
    }
}

TEST_F(SharedObjectTest, NewDataAfterADamagedFileKeepsEveryDamagedCopy) {
    test::putBytes(fileOf("kelEU"), "first damage");
    // Number 1 is already taken, so the newly damaged file must move on to corrupt-2 instead of
    // replacing the older copy.
    test::putBytes(dir / "data/kelEU.json.corrupt-1", "older damage");
    {
        auto object = SharedObject::getLocal("kelEU");
        object->data["int_agree"] = 1;
        ASSERT_TRUE(object->flush());
    }
    EXPECT_EQ(test::bytesOf(dir / "data/kelEU.json.corrupt-1"), "older damage");
    EXPECT_EQ(test::bytesOf(dir / "data/kelEU.json.corrupt-2"), "first damage");
    EXPECT_EQ(SharedObject::getLocal("kelEU")->data, json({{"int_agree", 1}}));
}

TEST_F(SharedObjectTest, FlushRefusesNonObjectDataAndKeepsTheFile) {
    auto object = SharedObject::getLocal("localization");
    object->data["loc"] = "en";
    ASSERT_TRUE(object->flush());
    // Taken after a good flush, so the comparison below proves that the refused one left the
    // stored bytes alone.
    const std::string stored = test::bytesOf(fileOf("localization"));

    object->data = json::array({1, 2});
    EXPECT_FALSE(object->flush());
    EXPECT_TRUE(log.contains("data must be an object"));
    EXPECT_EQ(test::bytesOf(fileOf("localization")), stored);
}

TEST_F(SharedObjectTest, FailedFlushIsReported) {
    // The data folder's path is occupied by a regular file, so creating the folder fails whatever
    // permissions the test runs with.
    Paths::setDataDir(dir / "blocker");
    test::putBytes(dir / "blocker", "a file where the data folder should be");
    auto object = SharedObject::getLocal("localization");
    object->data["loc"] = "en";
    EXPECT_FALSE(object->flush());
    EXPECT_TRUE(log.contains("not written: cannot create"));
}

TEST_F(SharedObjectTest, InvalidUtf8InTextIsReplacedRatherThanLosingTheObject) {
    auto object = SharedObject::getLocal("Kelvaro_data");
    object->data["UDID"] = "ok";
    // The literal is split because a hex escape takes in every hex digit after it: in one piece,
    // "\xffb" would be a single escape. The byte 0xFF cannot occur in UTF-8 and comes back as
    // U+FFFD, the bytes EF BF BD.
    object->data["bad"] =
        "a\xff"
        "b";
    ASSERT_TRUE(object->flush());
    // Lets go of the instance that still has the raw byte in memory; otherwise the next opening
    // would return it and not the stored text.
    object.reset();
    auto reopened = SharedObject::getLocal("Kelvaro_data");
    EXPECT_EQ(reopened->data["UDID"], "ok");
    EXPECT_EQ(reopened->data["bad"],
              "a\xef\xbf\xbd"
              "b");
}

TEST_F(SharedObjectTest, ClearEmptiesDataAndRemovesTheFile) {
    auto object = SharedObject::getLocal("Kelvaro_data");
    object->data["UDID"] = "1234";
    ASSERT_TRUE(object->flush());
    EXPECT_TRUE(object->clear());
    EXPECT_TRUE(object->data.empty());
    EXPECT_FALSE(std::filesystem::exists(fileOf("Kelvaro_data")));
    // Clearing again with no file left still succeeds.
    EXPECT_TRUE(object->clear());
}

}  // namespace
}  // namespace tov
