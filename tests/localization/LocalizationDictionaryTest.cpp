/*
 * Pins down how a text table becomes keys and values, what a lookup answers, and which log lines
 * come out on the way. The parameterized cases decode and parse one small table held in memory,
 * then look up one key. The fixture tests write table files into a temporary folder to check the
 * reserve dictionary, repeated parsing and the check of constants against texts. Log lines are
 * compared exactly and in order nearly throughout, so a change of wording or sequence in the
 * dictionary shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "localization/LocalizationDictionary.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace tov {
namespace {

// The UTF-8 byte order mark. It takes three bytes, which count in the byte positions that decoding
// reports.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Makes the dictionary's parsing, reserve and checking steps callable from the tests.
class TestDictionary : public LocalizationDictionary {
public:
    using LocalizationDictionary::checkForError;
    using LocalizationDictionary::parseAndFillDic;
    using LocalizationDictionary::reserveDictionary;
};

// One table, one lookup and the full log of both. An expected value of nullopt means the lookup
// has no text, which differs from an empty string, the answer for a key stored with nothing after
// its equals sign.
struct ParseCase {
    const char* name;
    std::string table;
    std::string key;
    std::optional<std::string> expected;
    std::vector<std::string> expectedLog;  // exact lines, in order
};

// The line getTxt logs for a key without text, whether the key is missing or its value is empty.
std::string absent(const std::string& key) {
    return std::string(LocalizationDictionary::kLogPrefix) + "::getTxt text is absent: " + key;
}

// The message follows the prefix directly, with no separator added.
std::string prefixed(const std::string& message) {
    return std::string(LocalizationDictionary::kLogPrefix) + message;
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// The capture starts before decoding because decode itself logs a table that is not UTF-8, naming
// it by its second argument. The lookup has to come before the log comparison, since a missing
// text adds its own line.
TEST_P(ParseTest, StoresWhatTheLineRulesSay) {
    const auto& c = GetParam();
    TestDictionary dictionary;
    LogCapture log;
    dictionary.parseAndFillDic(PackagedTable::decode(c.table, "test"));
    EXPECT_EQ(dictionary.getTxt(c.key), c.expected);
    EXPECT_EQ(log.lines(), c.expectedLog);
}

// Closes a table with a line that is skipped for its leading slash. Entries before it end in a
// carriage return and line feed, so the one character parsing drops from the end of a line is the
// carriage return, not part of the value.
const std::string kEnd = "// end of document DO NOT REMOVE THAT LINE\r\n";

// The carriage return counts towards a line's length: "AB=c" has five UTF-16 units with it and is
// stored, while "A=b" has four and is skipped. An accented letter is one unit though two bytes, so
// "A=é" is skipped too. Line numbers start at 1 and include blank lines. Byte positions start at
// 0: in "KEY=caf" plus a bad byte that byte is number 7, and in the surrogate case the mark's
// three bytes and "KEY=" also put it at 7.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTest,
    ::testing::Values(
        ParseCase{"ByteOrderMarkIsNotPartOfTheFirstKey",
                  std::string(kBom) + "IDS_A=Play\r\n" + kEnd,
                  "IDS_A",
                  "Play",
                  {}},
        ParseCase{"FiveUnitLineIsStored", "AB=c\r\n" + kEnd, "AB", "c", {}},
        ParseCase{"FourUnitLineIsSkippedSilently", "A=b\r\n" + kEnd, "A", std::nullopt, {absent("A")}},
        ParseCase{"ShortLineCountsUtf16Units", "A=\xC3\xA9\r\n" + kEnd, "A", std::nullopt, {absent("A")}},
        ParseCase{"LaterEqualsSignsBelongToTheValue", "K=a=b==c\r\n" + kEnd, "K", "a=b==c", {}},
        ParseCase{
            "BlankBeforeEqualsStaysInTheKey", "KEY =value\r\n" + kEnd, "KEY", std::nullopt, {absent("KEY")}},
        ParseCase{"KeyWithItsBlankIsFound", "KEY =value\r\n" + kEnd, "KEY ", "value", {}},
        ParseCase{"LeadingEqualsStoresUnderTheEmptyKey", "=value\r\n" + kEnd, "", "value", {}},
        ParseCase{"LeadingBlankSkipsAWellFormedEntry",
                  " KEY=value\r\n" + kEnd,
                  " KEY",
                  std::nullopt,
                  {absent(" KEY")}},
        ParseCase{"LeadingSlashSkipsAWellFormedEntry",
                  "/KEY=value\r\n" + kEnd,
                  "/KEY",
                  std::nullopt,
                  {absent("/KEY")}},
        ParseCase{"EmptyValueIsLoggedAndComesBackEmpty", "KEY=\r\n" + kEnd, "KEY", "", {absent("KEY")}},
        ParseCase{"BackslashBecomesALineBreak", "KEY=two\\lines\r\n" + kEnd, "KEY", "two\nlines", {}},
        ParseCase{"BareLineFeedLosesTheLastCharacter", "KEY=value\nOTHER=x\n", "KEY", "valu", {}},
        ParseCase{"LastCharacterGoesWhole", "KEY=caf\xC3\xA9\n", "KEY", "caf", {}},
        ParseCase{"LaterDuplicateWins", "KEY=first\r\nKEY=second\r\n" + kEnd, "KEY", "second", {}},
        ParseCase{"LineWithoutEqualsIsReportedByNumber",
                  "KEY=value\r\n\r\nno sign here\r\n" + kEnd,
                  "KEY",
                  "value",
                  {prefixed("sign '=' not exist in line:3")}},
        ParseCase{
            "EntryOnTheLastLineWithoutLineEndLosesItsLastCharacter", "A=1\r\nKEY=value", "KEY", "valu", {}},
        ParseCase{"TableWithoutLineEndsIsReported",
                  "KEY=value",
                  "KEY",
                  "valu",
                  {prefixed("text table has no line ends")}},
        ParseCase{"EmptyTableIsReported",
                  "",
                  "KEY",
                  std::nullopt,
                  {prefixed("text table is empty"), absent("KEY")}},
        ParseCase{"TableThatIsNotUtf8IsDropped",
                  "KEY=caf\xE9\r\n" + kEnd,
                  "KEY",
                  std::nullopt,
                  {prefixed("text table is not UTF-8 (byte 7): test"), prefixed("text table is empty"),
                   absent("KEY")}},
        ParseCase{"EncodedSurrogateIsNotUtf8",
                  std::string(kBom) + "KEY=\xED\xA0\x80x\r\n",
                  "KEY",
                  std::nullopt,
                  {prefixed("text table is not UTF-8 (byte 7): test"), prefixed("text table is empty"),
                   absent("KEY")}}),
    [](const auto& info) { return std::string(info.param.name); });

class DictionaryTest : public ::testing::Test {
protected:
    test::TempDir folder;
    TestDictionary dictionary;
    LogCapture log;

    // The table folder is shared by the whole process, so TearDown points it back at the project's
    // own texts for the tests that run afterwards.
    void SetUp() override { PackagedTable::setFolder(folder.path()); }
    void TearDown() override { PackagedTable::setFolder(TOV_SOURCE_DIR "/assets/text"); }

    // Binary mode keeps the line ends exactly as written on every platform. The body must end with
    // a line end, or the closing line would run on from its last entry.
    void writeTable(const std::string& name, const std::string& body) {
        std::ofstream(folder.path() / (name + ".txt"), std::ios::binary) << kBom << body << kEnd;
    }
};

// An empty text is treated like a missing one: each logs one absent line for the dictionary
// itself, and then the reserve supplies the text. HERE is found at once and logs nothing.
TEST_F(DictionaryTest, ReserveAnswersForEmptyAndMissingTexts) {
    writeTable("reserve", "EMPTY=from reserve\r\nMISSING=also reserve\r\n");
    dictionary.reserveDictionary(PackagedTable("reserve"));
    dictionary.parseAndFillDic("EMPTY=\r\nHERE=own text\r\n");
    log.clear();
    EXPECT_EQ(dictionary.getTxt("HERE"), "own text");
    EXPECT_EQ(dictionary.getTxt("EMPTY"), "from reserve");
    EXPECT_EQ(dictionary.getTxt("MISSING"), "also reserve");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{absent("EMPTY"), absent("MISSING")}));
}

// The two equal lines come from two lookups, one in the dictionary and one in its reserve.
TEST_F(DictionaryTest, KeyAbsentFromBothIsLoggedTwiceAndHasNoText) {
    writeTable("reserve", "OTHER=x y z\r\n");
    dictionary.reserveDictionary(PackagedTable("reserve"));
    dictionary.parseAndFillDic("HERE=own text\r\n");
    log.clear();
    EXPECT_EQ(dictionary.getTxt("NOWHERE"), std::nullopt);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{absent("NOWHERE"), absent("NOWHERE")}));
}

// Reserves do not add up or form a chain: once the second is assigned, a key found only in the
// first has no text.
TEST_F(DictionaryTest, SecondReserveAssignmentReplacesTheFirst) {
    writeTable("first", "ONE=first one\r\n");
    writeTable("second", "TWO=second two\r\n");
    dictionary.reserveDictionary(PackagedTable("first"));
    dictionary.reserveDictionary(PackagedTable("second"));
    EXPECT_EQ(dictionary.getTxt("TWO"), "second two");
    EXPECT_EQ(dictionary.getTxt("ONE"), std::nullopt);
}

// A table file that cannot be read leaves a reserve without texts instead of stopping the caller.
// Only the fixed start of the message is matched.
TEST_F(DictionaryTest, UnreadableReserveIsLoggedAndEmpty) {
    dictionary.reserveDictionary(PackagedTable("no-such-table"));
    EXPECT_TRUE(log.contains("text table cannot be read: "));
    EXPECT_EQ(dictionary.getTxt("ANY"), std::nullopt);
}

// Parsing starts from an empty dictionary, so FIRST disappears rather than surviving beside the
// new keys.
TEST_F(DictionaryTest, ReparseLeavesNoKeyOfThePreviousTable) {
    dictionary.parseAndFillDic("FIRST=one one\r\nBOTH=old\r\n");
    dictionary.parseAndFillDic("SECOND=two two\r\nBOTH=new\r\n");
    EXPECT_EQ(dictionary.getTxt("FIRST"), std::nullopt);
    EXPECT_EQ(dictionary.getTxt("SECOND"), "two two");
    EXPECT_EQ(dictionary.getTxt("BOTH"), "new");
}

// Repeated constants come first, and GONE, whose second copy stands later in the list, is reported
// before A_KEY. Absent texts follow in list order, so the repeated GONE appears twice, and EMPTY
// counts as absent although its key exists. Unused texts come last, B_EXTRA before Z_EXTRA,
// although the table holds them the other way round.
TEST_F(DictionaryTest, CheckReportsRepeatsMissingAndUselessInOrder) {
    dictionary.parseAndFillDic("A_KEY=a text\r\nEMPTY=\r\nZ_EXTRA=spare\r\nB_EXTRA=spare\r\n");
    log.clear();
    dictionary.checkForError({"A_KEY", "GONE", "A_KEY", "EMPTY", "GONE"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               prefixed("same constant value: GONE GONE"),
                               prefixed("same constant value: A_KEY A_KEY"),
                               prefixed("text absent for constant: GONE"),
                               prefixed("text absent for constant: EMPTY"),
                               prefixed("text absent for constant: GONE"),
                               prefixed("useless text: B_EXTRA"),
                               prefixed("useless text: Z_EXTRA"),
                           }));
}

}  // namespace
}  // namespace tov
