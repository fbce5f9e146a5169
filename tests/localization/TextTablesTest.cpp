// The packaged tables: byte-exact form, clean parse, and every text the game shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "localization/GameLanguageList.h"
#include "localization/LocKELVARO.h"
#include "localization/LocalizationDictionary.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"

namespace tov {
namespace {

// Makes the parsing and key check callable from the tests, so that a table can be examined without
// choosing a language.
class TableDictionary : public LocalizationDictionary {
public:
    using LocalizationDictionary::checkForError;
    using LocalizationDictionary::parseAndFillDic;
};

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Binary mode keeps carriage returns and the leading mark as they are in the file. A file that
// cannot be opened gives an empty string, which the caller has to check for.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TableCase {
    std::string name;
    std::vector<std::string> keys;  // every key the table must hold
};

// gtest calls this while it registers the tests, before any environment's SetUp has run. That is
// why it reads the key list by its source path and does not go through PackagedTable.
std::vector<TableCase> allTables() {
    std::vector<TableCase> cases;
    auto shown = readLines(TOV_SOURCE_DIR "/tools/text-tables/shown-keys.txt");
    std::vector<std::string> promo = {LocKELVARO::IDS_TR_MORE_GAMES, LocKELVARO::IDS_TR_NEW,
                                      LocKELVARO::IDS_TR_INSTALL};
    for (const auto& entry : GameLanguageList::entries()) {
        // Both English tables must hold every key of the class; the other languages need only the
        // keys the game shows.
        bool english = entry.tag == "EN" || entry.tag == "UK";
        cases.push_back(
            {"LocalizationGAMETITLE_" + entry.tag, english ? LocalizationGAMETITLE::keys() : shown});
        cases.push_back({"LocKELVARO_" + entry.tag, promo});
    }
    return cases;
}

// What --check-assets asks of the tables: every language's, the shown keys as the text
// generator knows them, all keys of the English reserve.
TEST(TextTablesCheckedTest, AreEveryLanguagesWithTheKeysTheGameNeeds) {
    const auto shown = readLines(TOV_SOURCE_DIR "/tools/text-tables/shown-keys.txt");
    EXPECT_EQ(LocalizationGAMETITLE::shownKeys(), shown);
    const auto game = LocalizationGAMETITLE::tables();
    const auto promo = LocKELVARO::tables();
    const auto& entries = GameLanguageList::entries();
    ASSERT_EQ(game.size(), entries.size());
    ASSERT_EQ(promo.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& tag = entries[i].tag;
        EXPECT_EQ(game[i].name, "LocalizationGAMETITLE_" + tag);
        // Here only EN is asked for all keys. The UK table is listed with the shown keys, although
        // the test of the packaged files holds it to the full set.
        EXPECT_EQ(game[i].keys, tag == "EN" ? LocalizationGAMETITLE::keys() : shown) << tag;
        EXPECT_EQ(promo[i].name, "LocKELVARO_" + tag);
        EXPECT_EQ(promo[i].keys,
                  (std::vector<std::string>{"IDS_TR_MORE_GAMES", "IDS_TR_NEW", "IDS_TR_INSTALL"}));
    }
}

class TextTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(TextTableTest, IsByteExactAndHoldsEveryShownKey) {
    const auto& table = GetParam();
    std::string bytes =
        readBytes(std::filesystem::path(TOV_SOURCE_DIR) / "assets/text" / (table.name + ".txt"));
    // Stops at a missing or empty file, since the checks below would only repeat that failure.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    const std::string closing = "// end of document DO NOT REMOVE THAT LINE\r\n";
    // Guards the subtraction below, which is unsigned and would wrap round for a file shorter than
    // the closing line.
    ASSERT_GE(bytes.size(), closing.size());
    EXPECT_EQ(bytes.substr(bytes.size() - closing.size()), closing);
    for (std::size_t lf = bytes.find('\n'); lf != std::string::npos; lf = bytes.find('\n', lf + 1)) {
        ASSERT_TRUE(lf > 0 && bytes[lf - 1] == '\r') << "bare line feed at byte " << lf;
    }

    TableDictionary dictionary;
    LogCapture log;
    dictionary.parseAndFillDic(PackagedTable(table.name).readText());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // Every key is there with a text, and nothing else is.
    dictionary.checkForError(table.keys);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

INSTANTIATE_TEST_SUITE_P(Packaged, TextTableTest, ::testing::ValuesIn(allTables()),
                         [](const auto& info) { return info.param.name; });

TEST(GameKeysTest, ClassKeysAreTheEnglishTableInOrder) {
    const auto& keys = LocalizationGAMETITLE::keys();
    EXPECT_EQ(keys.size(), 143u);
    EXPECT_STREQ(LocalizationGAMETITLE::IDS_TR_PLAY, "IDS_TR_PLAY");
    EXPECT_STREQ(LocalizationGAMETITLE::IDS_TR_WALLPAPER_SUCESSFULLY_SET, "IDS_TR_WALLPAPER_SUCESSFULLY_SET");
    std::string text = PackagedTable("LocalizationGAMETITLE_EN").readText();
    std::vector<std::string> tableOrder;
    // Each key runs from the start of a line to its first '='. The search then resumes after the
    // line's end, so a further '=' inside a text is not taken for a key. The closing line has no
    // '=', which ends the loop. The first key matches only if readText() leaves out the byte order
    // mark.
    for (std::size_t start = 0, eq; (eq = text.find('=', start)) != std::string::npos;) {
        tableOrder.push_back(text.substr(start, eq - start));
        start = text.find('\n', eq) + 1;
    }
    EXPECT_EQ(tableOrder, keys);
}

}  // namespace
}  // namespace tov
