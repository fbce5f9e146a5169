/*
 * Saves each stored object in a process that is killed part way, then reads it back and asks which
 * version is whole on disk. kObjects gives one row per object with its file, a save and a reader,
 * and the parameterised test runs the same rounds over each row. Contents are built from a version
 * number, so a reader can take the number out, rebuild the expected content and compare all of it.
 * A torn, mixed or missing file therefore yields no version instead of a wrong one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "localization/Localization.h"
#include "platform/core/Log.h"
#include "platform/render/BitmapData.h"
#include "platform/render/PngCodec.h"
#include "platform/storage/Files.h"
#include "platform/storage/LengthPrefixedFile.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SharedObject.h"
#include "privacy/ConsentRecord.h"
#include "privacy/CtrlEU.h"
#include "privacy/PrivacyText.h"
#include "promo/Data.h"
#include "promo/GameInfo.h"
#include "promo/MoreGamesCache.h"
#include "promo/StorageInstalledGames.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

// Rounds per object: with nine rows in kObjects this makes 450 kills in a full run.
constexpr int kKills = 50;
// The list's file name contains this key, so the row's path and the cache that writes the list
// must use the same one.
constexpr const char* kGameKey = "0123456789abcdef0123456789abcdef";

// A text that differs throughout from every other version's, so that a mix of two cannot pass.
std::string versionText(int version, std::size_t bytes) {
    // Whole pieces are added until the size is reached, so the text can run past bytes:
    // versionText(7, 6) gives "v7-0,v7-1,", ten characters. Readers must pass the same bytes as
    // the save did, or the comparison in versionOf fails.
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "v" + std::to_string(version) + "-" + std::to_string(i) + ",";
    return text;
}

// The version of a text made by versionText(version, bytes); none for anything else.
std::optional<int> versionOf(const std::optional<std::string>& text, std::size_t bytes) {
    if (!text || text->size() < 2 || (*text)[0] != 'v') return std::nullopt;
    // atoi stops at the dash, so "v12-0," gives 12. That number is only a claim until the rebuilt
    // text matches to the last character.
    const int version = std::atoi(text->c_str() + 1);
    if (*text != versionText(version, bytes)) return std::nullopt;
    return version;
}

// One stored object of the game: its file, a save of a version and the game's reader of it.
struct StoredObject {
    const char* name;
    std::function<std::filesystem::path()> file;
    std::function<void(int version)> save;
    // The version whole on disk; none when the stored content is torn, missing or unreadable.
    std::function<std::optional<int>()> read;
    // With false the reader can't tell one save from another, so the test skips its check that the
    // version is recent.
    bool versioned = true;  // false: every save writes the same content
};
// GoogleTest finds this by argument type and prints the row's name instead of the bytes of the
// struct.
void PrintTo(const StoredObject& o, std::ostream* os) {
    *os << o.name;
}

std::filesystem::path dataFile(const std::string& name) {
    return Paths::privateDir() / name;
}

GameInfo gameInfo(int version) {
    PromoList::Game game;
    game.campaignId = 12;
    game.gameId = 345;
    // Only the title changes with the version. The ids stay fixed so that each save overwrites the
    // same 12/345 folder and gameInfo(0) can be used to look up any version.
    game.title = versionText(version, 3000);
    return GameInfo(game);
}

std::vector<std::string> listKeys(int version) {
    std::vector<std::string> keys;
    for (int i = 0; i < 3000; ++i) keys.push_back(std::to_string(version) + "_" + std::to_string(i));
    return keys;
}

std::uint32_t iconColour(int version) {
    // The version sits in the 24 colour bits under an opaque alpha, so it must stay below 16777216
    // to be read back unchanged.
    return 0xFF000000u | static_cast<std::uint32_t>(version);
}

std::vector<std::uint8_t> iconPng(int version) {
    return PngCodec::encode(BitmapData(64, 64, false, iconColour(version)));
}

std::optional<int> iconVersion() {
    auto bytes = MoreGamesCache(kGameKey).readIcon(gameInfo(0));
    if (!bytes) return std::nullopt;
    auto bitmap = PngCodec::decode(*bytes, "icon");
    if (!bitmap) return std::nullopt;
    const int version = static_cast<int>(bitmap->getPixel32(0, 0) & 0xFFFFFF);
    // One pixel names the version, then the whole file is compared with a fresh encoding of that
    // icon. This relies on the encoder giving the same bytes for the same bitmap.
    return *bytes == iconPng(version) ? std::optional<int>(version) : std::nullopt;
}

// Each place of the installed-games registry must read; the version is the newest key "g<n>".
std::optional<int> installedVersion() {
    int newest = -1;
    for (const auto& folder : {Paths::privateDir(), Paths::documentsDir(), Paths::userDir()}) {
        auto text = LengthPrefixedFile::read(folder / StorageInstalledGames::DIRECTORY /
                                             StorageInstalledGames::FILE_NAME);
        if (!text || text->empty()) return std::nullopt;
        std::size_t from = 0;
        while (from <= text->size()) {
            // Without a further comma, find returns npos and min cuts it to the text's end, so
            // from passes the size and the loop ends. "g0,g1000" yields keys 0 and 1000. A
            // trailing comma leaves an empty key, which is refused below.
            const std::size_t end = std::min(text->find(',', from), text->size());
            const std::string key = text->substr(from, end - from);
            if (key.size() < 2 || key[0] != 'g') return std::nullopt;
            // The highest number over all three folders counts, so one folder may lag behind
            // another as long as its list still parses.
            newest = std::max(newest, std::atoi(key.c_str() + 1));
            from = end + 1;
        }
    }
    // The shared object only has to load and hold a list; its entries don't affect the version.
    auto object = SharedObject::getLocal(StorageInstalledGames::DIRECTORY);
    if (!object || !object->data.contains("list")) return std::nullopt;
    return newest;
}

// The paths are worked out inside the lambdas, when they are called. This table is built before
// any test runs, so a path stored here directly would miss the folders set in SetUp.
const std::vector<StoredObject> kObjects = {
    {"ConsentScript", [] { return dataFile(std::string(CtrlEU::storageName) + ".json"); },
     [](int v) { ConsentRecord().saveScript(versionText(v, 40000)); },
     [] { return versionOf(ConsentRecord().loadScript(), 40000); }},
    {"Language", [] { return dataFile(std::string(Localization::kStorageName) + ".json"); },
     [](int v) {
         auto object = SharedObject::getLocal(Localization::kStorageName);
         object->data[Localization::kStorageField] = versionText(v, 64);
         object->flush();
     },
     [] {
         auto data = SharedObject::getLocal(Localization::kStorageName)->data;
         return data.contains(Localization::kStorageField) && data[Localization::kStorageField].is_string()
                    ? versionOf(data[Localization::kStorageField].get<std::string>(), 64)
                    : std::nullopt;
     }},
    {"PromotionData", [] { return dataFile(std::string(Data::kObjectName) + ".json"); },
     [](int v) { Data::save("UDID", versionText(v, 4000)); },
     [] { return versionOf(Data::load("UDID"), 4000); }},
    {"PrivacyPage", [] { return PrivacyText::textFile(); },
     [](int v) { PrivacyText::writeStored(versionText(v, 60000)); },
     [] {
         auto text = LengthPrefixedFile::read(PrivacyText::textFile());
         return versionOf(text, 60000);
     }},
    {"Agreement", [] { return PrivacyText::agreeFile(); }, [](int) { PrivacyText::saveAgree(); },
     [] {
         // Both the exact file content and the game's own answer must agree. Each save writes the
         // same thing, so the version is fixed at 0.
         return LengthPrefixedFile::read(PrivacyText::agreeFile()) == std::optional<std::string>("1") &&
                        PrivacyText::isAgreed()
                    ? std::optional<int>(0)
                    : std::nullopt;
     },
     false},
    {"InstalledGames",
     [] { return Paths::privateDir() / StorageInstalledGames::DIRECTORY / StorageInstalledGames::FILE_NAME; },
     [](int v) { StorageInstalledGames("g" + std::to_string(v)); }, installedVersion},
    {"MoreGamesList",
     [] { return MoreGamesCache(kGameKey).folder() / (std::string("list_") + kGameKey + ".jsn"); },
     [](int v) { MoreGamesCache(kGameKey).writeList(listKeys(v)); },
     []() -> std::optional<int> {
         auto keys = MoreGamesCache(kGameKey).readList();
         // Must come before keys[0], which does not exist in an empty list. From there "5000_0"
         // gives 5000, and all 3000 keys are compared with that version's list.
         if (keys.empty()) return std::nullopt;
         const int version = std::atoi(keys[0].c_str());
         return keys == listKeys(version) ? std::optional<int>(version) : std::nullopt;
     }},
    {"MoreGamesInfo",
     [] { return MoreGamesCache(kGameKey).folder() / "12" / "345" / MoreGamesCache::INFO_FILE; },
     [](int v) { MoreGamesCache(kGameKey).writeInfo(gameInfo(v)); },
     []() -> std::optional<int> {
         auto info = MoreGamesCache(kGameKey).readInfo(gameInfo(0).key());
         return info ? versionOf(info->game.title, 3000) : std::nullopt;
     }},
    {"MoreGamesIcon",
     [] { return MoreGamesCache(kGameKey).folder() / "12" / "345" / MoreGamesCache::ICON_FILE; },
     [](int v) { MoreGamesCache(kGameKey).writeIcon(gameInfo(v), BitmapData(64, 64, false, iconColour(v))); },
     iconVersion},
};

// Every stored object the game writes, saved through the game's own code by a child process
// that is killed with SIGKILL in the middle of its saves; after each kill the game's reader must
// find one whole version, the old or the new.
class StoredObjectKillTest : public ::testing::TestWithParam<StoredObject> {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        // All three folders lie inside temp, so the saves stay out of the user's real data and the
        // final scan of temp covers each of them.
        Paths::setDataDir(temp / "data");
        Paths::setDocumentsDir(temp / "documents");
        Paths::setUserDir(temp / "home");
    }
    // Runs before temp is destroyed, so the overrides don't outlive the folders they point to.
    void TearDown() override { Paths::resetOverrides(); }

    test::TempDir temp;
};

TEST_P(StoredObjectKillTest, AKilledSaveLeavesTheOldOrTheNewContent) {
    const StoredObject& object = GetParam();
    // Gives the first kill an old version to fall back on, and shows that save and read agree
    // before anything is interrupted.
    object.save(0);
    ASSERT_EQ(object.read(), std::optional<int>(0));
    // The fixed seed hands the kill helper the same sequence of numbers in each run.
    std::mt19937 random(20261225);
    for (int round = 1; round <= kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(test::killWriterDuringSaves(round, object.file(), object.save, random));
        const auto version = object.read();
        ASSERT_TRUE(version) << "the stored content is torn, missing or unreadable";
        if (object.versioned) {
            // Round 3 must read at least 3000. Without this bound, content left from an earlier
            // round would pass as whole.
            EXPECT_GE(*version, round * 1000) << "a save of this round";
        }
    }
    // Nothing was kept aside as damaged, and what the killed saves left beside the files is
    // recognised as theirs and removed.
    Files::removeStaleTemporaries(temp.path());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path())) {
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
        EXPECT_EQ(entry.path().string().find(".tovtmp-"), std::string::npos) << entry.path();
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(GameFiles, StoredObjectKillTest, ::testing::ValuesIn(kObjects),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tov
