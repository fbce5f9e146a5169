/*
 * Checks how the registry of installed games merges its key lists from several places and writes
 * the result back. Each test prepares files or the shared object first and then constructs a
 * Registry, since the constructor does the reading, merging and writing. Results are read from the
 * object and again from storage. The sources are a file in each of the private, documents and user
 * folders, plus a "list" entry in a SharedObject.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/LengthPrefixedFile.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SharedObject.h"
#include "promo/StorageInstalledGames.h"
#include "tests/support/TempDir.h"

namespace tov::testing {

// The registry over fresh private, documents and user folders. A documents or user folder below
// a plain file cannot be created, which makes that place unwritable.
class StorageInstalledGamesTest : public ::testing::Test {
protected:
    using Registry = StorageInstalledGames;

    void SetUp() override {
        Log::setEchoToStderr(false);
        Paths::setDataDir(temp / "data");
        Paths::setDocumentsDir(temp / "documents");
        Paths::setUserDir(temp / "home");
        // A regular file cannot have children, so any folder placed below it fails to be created.
        std::ofstream(temp / "plain-file") << "x";
    }
    void TearDown() override { Paths::resetOverrides(); }

    // Call it before constructing the Registry, which uses the folder at once.
    void documentsUnwritable() { Paths::setDocumentsDir(temp / "plain-file" / "documents"); }

    static std::filesystem::path file(const std::filesystem::path& dir) {
        return dir / Registry::DIRECTORY / Registry::FILE_NAME;
    }
    static std::filesystem::path privateFile() { return file(Paths::privateDir()); }
    // Empty when no list was ever stored, which differs from a stored empty text.
    static std::optional<std::string> storedObjectList() {
        auto store = SharedObject::getLocal(Registry::DIRECTORY);
        auto it = store->data.find("list");
        if (it == store->data.end()) return std::nullopt;
        return it->get<std::string>();
    }
    static void storeObjectList(const std::string& text) {
        auto store = SharedObject::getLocal(Registry::DIRECTORY);
        store->data["list"] = text;
        // Flushed so that the registry finds the text in storage.
        ASSERT_TRUE(store->flush());
    }

    test::TempDir temp;
    LogCapture log;
};

TEST_F(StorageInstalledGamesTest, PiecesShorterThanThreeCharactersAreDroppedAndTheRestReversed) {
    documentsUnwritable();
    ASSERT_TRUE(LengthPrefixedFile::write(privateFile(), "ab,abc,,abcd"));
    Registry registry("ownkey");
    // "ab" and the empty piece fall away, "abc" and "abcd" swap places, and the registry's own key
    // goes last.
    EXPECT_EQ(registry.keys(), (std::vector<std::string>{"abcd", "abc", "ownkey"}));
}

TEST_F(StorageInstalledGamesTest, EachSourceJoinsInReverseAndTheListIsWrittenBack) {
    documentsUnwritable();
    ASSERT_TRUE(LengthPrefixedFile::write(privateFile(), "AAA,BBB"));
    storeObjectList("CCC");
    Registry registry("DDD");
    EXPECT_FALSE(registry.externalWrite());
    // Reversal works within one source, not over the whole: "AAA,BBB" turns into BBB,AAA, then CCC
    // follows from the shared object and the own key ends the list.
    EXPECT_EQ(registry.istalledGames(), "BBB,AAA,CCC,DDD");
    EXPECT_EQ(LengthPrefixedFile::read(privateFile()), "BBB,AAA,CCC,DDD");
    EXPECT_EQ(storedObjectList(), "BBB,AAA,CCC,DDD");
    EXPECT_FALSE(std::filesystem::exists(file(temp / "home"))) << "the user place is left alone";
}

TEST_F(StorageInstalledGamesTest, AKeyAlreadyListedWritesNothing) {
    ASSERT_TRUE(LengthPrefixedFile::write(file(Paths::documentsDir()), "old,ownkey"));
    // The key is found in the documents file, so nothing is saved. The list in memory is reversed
    // all the same, while the private file and the shared object are not even created.
    Registry registry("ownkey");
    EXPECT_TRUE(registry.externalWrite());
    EXPECT_EQ(registry.istalledGames(), "ownkey,old");
    EXPECT_FALSE(std::filesystem::exists(privateFile()));
    EXPECT_FALSE(storedObjectList());
}

TEST_F(StorageInstalledGamesTest, AKeyInSeveralPlacesIsListedOnceAndEveryPlaceIsWritten) {
    ASSERT_TRUE(LengthPrefixedFile::write(privateFile(), "aaa,bbb"));
    ASSERT_TRUE(LengthPrefixedFile::write(file(Paths::documentsDir()), "bbb,ccc"));
    ASSERT_TRUE(LengthPrefixedFile::write(file(Paths::userDir()), "aaa"));
    storeObjectList("ccc");
    Registry registry("ddd");
    // The private file gives bbb,aaa. Of the other places only ccc is new, the repeats of bbb, aaa
    // and ccc are dropped, and ddd is added. The first appearance fixes a key's position.
    EXPECT_EQ(registry.istalledGames(), "bbb,aaa,ccc,ddd");
    for (const auto& dir : {Paths::privateDir(), Paths::documentsDir(), Paths::userDir()})
        EXPECT_EQ(LengthPrefixedFile::read(file(dir)), "bbb,aaa,ccc,ddd") << dir;
    EXPECT_TRUE(std::filesystem::exists(Paths::documentsDir() / Registry::DIRECTORY / Registry::PROBE_FILE));
}

TEST_F(StorageInstalledGamesTest, AnUnreadableFileCountsForNothingAndIsReplaced) {
    // An ofstream does not create missing folders, so the parent has to exist first.
    std::filesystem::create_directories(privateFile().parent_path());
    // The explicit length 7 is needed because the text starts with a zero byte, which would
    // otherwise end it at once. Two count bytes promise far more than the five that follow.
    std::ofstream(privateFile(), std::ios::binary) << std::string(
        "\x00\x30"
        "short",
        7);  // the count lies
    ASSERT_TRUE(LengthPrefixedFile::write(file(Paths::userDir()), "usr"));
    Registry registry("own");
    EXPECT_EQ(registry.istalledGames(), "usr,own");
    EXPECT_EQ(LengthPrefixedFile::read(privateFile()), "usr,own");
}

TEST_F(StorageInstalledGamesTest, AFailedWriteIsLoggedAndTheOtherPlacesAreStillWritten) {
    // Only the user folder fails here; documents stays writable, which is why externalWrite still
    // reports true.
    Paths::setUserDir(temp / "plain-file" / "home");
    Registry registry("own");
    EXPECT_TRUE(registry.externalWrite());
    EXPECT_TRUE(log.contains("[Kelvaro] ERROR in StorageInstalledGames function saveStringFile"));
    EXPECT_EQ(LengthPrefixedFile::read(privateFile()), "own");
    EXPECT_EQ(LengthPrefixedFile::read(file(Paths::documentsDir())), "own");
    EXPECT_EQ(storedObjectList(), "own");
}

}  // namespace tov::testing
