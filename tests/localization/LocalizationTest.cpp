/*
 * Tests the text managers from start-up to screen: which language a table starts in, what it
 * stores, how letter case is mapped, and how text is sized, wrapped and centred in a field. A
 * table takes its language when it is constructed, so the tests set the stored choice and the
 * device language first and build the table last. Placement tests use fields whose characters have
 * a fixed width, which lets the expected sizes and positions be worked out by hand. Those fields
 * stay recorded in the table, and a language change places them again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "localization/LetterCase.h"
#include "localization/LocKELVARO.h"
#include "localization/Localization.h"
#include "localization/LocalizationGAMETITLE.h"
#include "localization/LocalizationKel.h"
#include "platform/core/Log.h"
#include "platform/core/MovieClip.h"
#include "tests/localization/FixedPitchField.h"
#include "tests/localization/LocalizationTestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace tov {
namespace {

// ---- Start language ----

struct StartCase {
    const char* name;
    const char* stored;  // "" for none
    const char* device;
    const char* expectedLabel;
    const char* expectedStored;
    bool given = false;  // the device language is the one the player gave for the run (--lang)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartLanguageTest : public StorageAndDeviceTest, public ::testing::WithParamInterface<StartCase> {};

// The order matters: the stored choice and the device are set up before the table exists, because
// its constructor reads both and may write the choice back.
TEST_P(StartLanguageTest, ChoosesAndStoresTheStartLanguage) {
    const auto& c = GetParam();
    // An empty code writes no file at all, so the table meets a data folder without any stored
    // choice.
    if (*c.stored) storeChoice(c.stored);
    // A given language is passed twice, once reduced to its language and once as the full code.
    // The full code lets "es_mx" name one entry, while "pt_PT.UTF-8" names none and falls back to
    // "pt".
    if (c.given)
        device.setGivenLanguage(Device::languageFromLocale(c.device), c.device);
    else
        device.setLanguage(c.device);
    LocalizationGAMETITLE table;
    ASSERT_TRUE(table.langNow());
    EXPECT_EQ(table.langNow()->iconLabel, c.expectedLabel);
    const auto stored = storedObject();  // null when nothing was ever stored
    // The is_object check is needed because value() throws on a null JSON value, which is what
    // storedObject returns when there is no file.
    EXPECT_EQ(stored.is_object() ? stored.value("loc", "") : "", c.expectedStored);
}

// Two fallbacks differ here. "en" fits both en_us and en_uk and the later one, en_uk, is expected,
// whereas a code that fits nothing gives the first entry, en_us. Without a given language the
// outcome is stored as an upper-case short code, so "sv" becomes "SV" and "XX" is replaced by
// "EN". With a given language the stored value must stay as it was, including absent.
INSTANTIATE_TEST_SUITE_P(
    Choices, StartLanguageTest,
    ::testing::Values(StartCase{"EnglishDeviceTakesTheLaterEnglishEntry", "", "en", "en_uk", "EN"},
                      StartCase{"ArabicDevice", "", "ar", "ar", "AR"},
                      StartCase{"SpanishDevice", "", "es", "es", "ES"},
                      StartCase{"UnknownDeviceLanguageTakesTheFirstEntry", "", "vi", "en_us", "EN"},
                      StartCase{"LongDeviceCodeIsCut", "", "zh-TW", "zh", "ZH"},
                      StartCase{"StoredChoiceWinsOverTheDevice", "DE", "fr", "de", "DE"},
                      StartCase{"StoredMexicanSpanish", "MX", "es", "es_mx", "MX"},
                      StartCase{"StoredBrazilianPortuguese", "BR", "pt", "br", "BR"},
                      StartCase{"StoredCodeIsUpperCased", "sv", "en", "sv", "SV"},
                      StartCase{"StoredCodeMatchingNothingTakesTheFirstEntry", "XX", "de", "en_us", "EN"},
                      StartCase{"EmptyStoredCodeCountsAsNone", "", "it", "it", "IT"},
                      // A language given for the run wins and leaves the stored choice as it is.
                      StartCase{"GivenLanguageWinsOverTheStoredChoice", "DE", "fr", "fr", "DE", true},
                      StartCase{"GivenLanguageIsNotStored", "", "fr", "fr", "", true},
                      StartCase{"UnknownGivenLanguageTakesTheFirstEntry", "DE", "xx", "en_us", "DE", true},
                      // A given code that is an entry's own label names that entry, also where
                      // two entries share a short code.
                      StartCase{"GivenUsEnglish", "", "en_us", "en_us", "", true},
                      StartCase{"GivenArgentineSpanishInAnyCase", "", "ES-ar", "es_ar", "", true},
                      StartCase{"GivenMexicanSpanish", "DE", "es_mx", "es_mx", "DE", true},
                      StartCase{"GivenLocaleNamingNoEntryGoesByItsLanguage", "", "pt_PT.UTF-8", "pt", "",
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

class PickTest : public StorageAndDeviceTest {};

// Only the short code survives a restart, so entries that share one cannot be told apart. After
// es_ar is picked the next start finds the Arabic entry "ar", and after en_us it finds en_uk;
// es_mx has a code of its own and comes back.
TEST_F(PickTest, PickedEntryComesBackByItsShortCode) {
    struct {
        const char* picked;
        const char* nextStart;
    } cases[] = {{"en_us", "en_uk"}, {"es_ar", "ar"}, {"es_mx", "es_mx"}};
    for (const auto& c : cases) {
        {
            // This table is gone before the next one is built, so the stored file is the only
            // thing that carries the pick over.
            PickableGameTable table;
            table.pick(c.picked);
            EXPECT_EQ(table.langNow()->iconLabel, c.picked);
        }
        LocalizationGAMETITLE next;
        EXPECT_EQ(next.langNow()->iconLabel, c.nextStart) << c.picked;
    }
}

// Starting in a given language leaves "DE" stored, but an explicit pick during that run must still
// replace it.
TEST_F(PickTest, APickDuringARunInAGivenLanguageIsStored) {
    storeChoice("DE");
    device.setGivenLanguage("fr");
    PickableGameTable table;
    EXPECT_EQ(table.langNow()->iconLabel, "fr");
    table.pick("it");
    EXPECT_EQ(storedObject().value("loc", ""), "IT");
}

TEST_F(PickTest, StoredValueOfTheWrongTypeCountsAsNone) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the table reads it.
    std::ofstream(data.path() / "localization.json") << R"({"loc": 7})";
    device.setLanguage("nl");
    LocalizationGAMETITLE table;
    EXPECT_EQ(table.langNow()->iconLabel, "nl");
    // A number left under "loc" would make value() throw here, so this also shows that the bad
    // value was replaced by a string.
    EXPECT_EQ(storedObject().value("loc", ""), "NL");
}

TEST_F(PickTest, ReserveIsTheEnglishTable) {
    device.setLanguage("de");
    LocalizationGAMETITLE table;
    EXPECT_EQ(table.getTxt(LocalizationGAMETITLE::IDS_TR_PLAY), "Spielen");
    EXPECT_EQ(table.getTxt(LocalizationGAMETITLE::IDS_TR_BONUS), "Bonus");
    EXPECT_EQ(table.pickerColumns(), 2);
    EXPECT_EQ(table.pickerAlignment(), Localization::MENU_ALIGNMENT_LEFT);
}

// Compares addresses, not contents: two equal but separate objects would each keep their own
// language and their own list of fields.
TEST_F(PickTest, SharedInstanceIsOneObjectUnderBothNames) {
    EXPECT_EQ(&LocalizationGAMETITLE::INS(), &LocalizationGAMETITLE::instance());
    EXPECT_EQ(&LocKELVARO::INS(), &LocKELVARO::instance());
}

// ---- Case modes ----

struct CaseCase {
    const char* mode;
    // Selects language-specific letter rules: "ileri" becomes "İLERİ" under TR but "ILERI" under
    // EN.
    const char* shortCode;
    const char* text;
    const char* expected;
};

class CaseModeTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(CaseModeTest, MapsTheRightCharacters) {
    const auto& c = GetParam();
    EXPECT_EQ(LetterCase::apply(c.text, c.mode, c.shortCode), c.expected);
}

// caseUpFirst changes only the first non-blank character, so "3 little ducks" stays as it is
// because that character is a digit. caseUpFirstAll starts a new word after a blank but not after
// a line break, hence "Line\nbreak Joins", and leaves the other letters alone. An unknown mode
// returns the text unchanged.
INSTANTIATE_TEST_SUITE_P(
    Modes, CaseModeTest,
    ::testing::Values(
        CaseCase{"caseUp", "EN", "more games!", "MORE GAMES!"},
        CaseCase{"caseLow", "EN", "More GAMES", "more games"}, CaseCase{"caseNo", "EN", "MiXed", "MiXed"},
        CaseCase{"anything else", "EN", "MiXed", "MiXed"},
        CaseCase{"caseUpFirst", "EN", "three little words", "Three little words"},
        CaseCase{"caseUpFirst", "EN", "  leading blanks", "  Leading blanks"},
        CaseCase{"caseUpFirst", "EN", "3 little ducks", "3 little ducks"},
        CaseCase{"caseUpFirstAll", "EN", "three little words", "Three Little Words"},
        CaseCase{"caseUpFirstAll", "EN", "line\nbreak joins", "Line\nbreak Joins"},
        CaseCase{"caseUpFirstAll", "EN", "keeps OTHER letters", "Keeps OTHER Letters"},
        CaseCase{"caseUp", "RU", "ещё игры", "ЕЩЁ ИГРЫ"},
        CaseCase{"caseUp", "DE", "zurücksetzen", "ZURÜCKSETZEN"},
        CaseCase{"caseUp", "TR", "ileri harika", "İLERİ HARİKA"},
        CaseCase{"caseUp", "TR", "yazdır", "YAZDIR"}, CaseCase{"caseLow", "TR", "IŞIK İLERİ", "ışık ileri"},
        CaseCase{"caseUp", "EN", "ileri", "ILERI"}, CaseCase{"caseUp", "ZH", "更多游戏", "更多游戏"}),
    [](const auto& info) {
        // Test names must be unique and may hold only letters, digits and underscores. Modes and
        // codes repeat, so the index makes each name distinct: the fourth case becomes
        // "anything_else_EN_3".
        std::string name =
            std::string(info.param.mode) + "_" + info.param.shortCode + "_" + std::to_string(info.index);
        for (char& ch : name) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

// ---- Placement ----

class PlacementTest : public StorageAndDeviceTest {
protected:
    // Held by pointer because the table must be built after SetUp has set the data folder and the
    // device. A plain member would be constructed before either was in place.
    std::unique_ptr<PickableGameTable> table;

    void SetUp() override {
        StorageAndDeviceTest::SetUp();
        table = std::make_unique<PickableGameTable>();  // device "en": en_uk
    }

    // Makes a field with its drawn box and font size. The starting y matters because placement
    // derives the vertical centre from it and the height.
    static std::shared_ptr<FixedPitchField> field(double width, double height, double size, double y = 0) {
        auto tf = std::make_shared<FixedPitchField>(width, height, size);
        tf->setY(y);
        return tf;
    }
};

// The drawn size 20 gives a first try of 21, and that fits. The centre is cut to a whole number,
// so 150.7 becomes 150, and y ends at -2 + 150 - 13.125 = 134.875.
TEST_F(PlacementTest, LocTextTriesTheDrawnSizePlusOneAndCentres) {
    auto tf = field(400, 100, 20, 100.7);
    table->locText(tf, LocalizationGAMETITLE::IDS_TR_PLAY, 2, true, Localization::CASE_UP);
    EXPECT_EQ(tf->text(), "PLAY");
    EXPECT_EQ(tf->appliedSize(), 21);
    EXPECT_TRUE(tf->bold());
    // Centre int(100.7 + 50) = 150; one line of 1.25 x 21.
    EXPECT_DOUBLE_EQ(tf->y(), -2 + 150 - 1.25 * 21 / 2);
}

// Unlike locText, writeInArea does not add one: a given size of 15 is tried as 15, and without one
// the field's own 20 is the first try.
TEST_F(PlacementTest, WriteInAreaTriesTheGivenSizeFirst) {
    auto tf = field(400, 100, 20);
    table->writeInArea(tf, "Short", 1, 15);
    EXPECT_EQ(tf->appliedSize(), 15);
    auto own = field(400, 100, 20);
    table->writeInArea(own, "Short");
    EXPECT_EQ(own->appliedSize(), 20);
}

TEST_F(PlacementTest, MixedSizesCountAsZero) {
    auto tf = field(400, 100, 20);
    tf->setMixedSizes();
    table->writeInArea(tf, "Short");
    // Start value 0 + 1: the first size tried is 0, which is not below 0 and fits.
    EXPECT_EQ(tf->appliedSize(), 0);
}

struct FitCase {
    const char* name;
    const char* text;
    double fontSize;
    double width;
    double height;
    int maxLine;
    // Horizontal scale of the field. The cases expect extra width to be counted at 0.8 and 0.75
    // but not at 0.7.
    double ratio;
    const char* expectedText;
    double expectedSize;
};

class FitTest : public PlacementTest, public ::testing::WithParamInterface<FitCase> {};

// Characters are 0.5 x size wide: at size 10 each is 5 pixels, so a 40-pixel box holds 8.
// writeInArea without a size tries the field's own size first.
TEST_P(FitTest, ShrinksAndWrapsAsTheRulesSay) {
    const auto& c = GetParam();
    auto tf = field(c.width, c.height, c.fontSize);
    tf->setScaleRatio(c.ratio);
    table->writeInArea(tf, c.text, c.maxLine);
    EXPECT_EQ(tf->text(), c.expectedText);
    EXPECT_EQ(tf->appliedSize(), c.expectedSize);
}

// Lines are 1.25 x size high. Two lines at size 10 take 25 pixels, which a height of 30 accepts
// with 5 to spare and 29 refuses; size 9 takes 22.5. Width needs room to spare too: 11 characters
// at size 7 take 38.5 of 40 pixels and are still refused, so 6 is expected. At ratio 0.8, 40
// pixels count as 44 and are refused in 46, while 39.6 at size 9 passes. When nothing fits, the
// search stops at its hundredth size, 11 - 100 = -89.
INSTANTIATE_TEST_SUITE_P(
    Fits, FitTest,
    ::testing::Values(
        FitCase{"FitsAtTheFirstSize", "aaa bbb", 10, 40, 100, 1, 1, "aaa bbb", 10},
        FitCase{"WrapsAtTheLastBlank", "aaa bbb ccc", 10, 40, 100, 3, 1, "aaa bbb\nccc", 10},
        FitCase{"LineLimitForcesAShrink", "aaa bbb ccc", 10, 40, 100, 1, 1, "aaa bbb ccc", 6},
        FitCase{"WordWiderThanTheBoxShrinksToOneLine", "abcdefghij", 10, 40, 100, 3, 1, "abcdefghij", 7},
        FitCase{"WordAfterABlankFitsOnItsOwnLine", "ab cdefghijkl", 10, 40, 100, 3, 1, "ab\ncdefghijkl", 7},
        FitCase{"HeightLeavesFivePixels", "aaa bbb ccc", 10, 40, 30, 3, 1, "aaa bbb\nccc", 10},
        FitCase{"HeightForcesAShrink", "aaa bbb ccc", 10, 40, 29, 3, 1, "aaa bbb\nccc", 9},
        FitCase{"RatioOfEightyWidensByATenth", "abcdefgh", 10, 46, 100, 1, 0.8, "abcdefgh", 9},
        FitCase{"RatioOfSeventyFiveWidensByATenth", "abcdefgh", 10, 46, 100, 1, 0.75, "abcdefgh", 9},
        FitCase{"OtherRatiosDoNotWiden", "abcdefgh", 10, 46, 100, 1, 0.7, "abcdefgh", 10},
        FitCase{"NothingFitsAfterAHundredSizes", "aaa bbb", 10, 40, 3, 1, 1, "aaa bbb", 11 - 100},
        FitCase{"LineLimitZeroCountsAsOne", "aaa bbb ccc", 10, 40, 100, 0, 1, "aaa bbb ccc", 6},
        // Unclamped, size 20 would be taken with the "e" cut out for a line break.
        FitCase{"HugeLineLimitNeverKeepsACutWord", "abcdefgh", 20, 45, 100, 5000, 1, "abcdefgh", 10}),
    [](const auto& info) { return std::string(info.param.name); });

// A field keeps the key, case and position of its first placement. The second call names another
// key and finds the field moved to 300, yet text and y must come out as after the first.
TEST_F(PlacementTest, FirstPlacementBindsTheField) {
    auto tf = field(400, 100, 20, 10);
    table->locText(tf, LocalizationGAMETITLE::IDS_TR_PLAY, 2, true, Localization::CASE_UP);
    double y = tf->y();
    tf->setY(300);
    table->locText(tf, LocalizationGAMETITLE::IDS_TR_NEXT, 1, true, Localization::CASE_LOW);
    EXPECT_EQ(tf->text(), "PLAY");
    EXPECT_DOUBLE_EQ(tf->y(), y);
}

// A key missing from the current language is looked up in the reserve table. If it is missing
// there too, the key itself is shown between exclamation marks, and the case mode applies to it as
// to any text.
TEST_F(PlacementTest, MissingTextsShowTheReserveOrTheKey) {
    table->pick("de");
    auto reserve = field(400, 100, 20);
    table->locText(reserve, LocalizationGAMETITLE::IDS_TR_BONUS);
    EXPECT_EQ(reserve->text(), "Bonus");
    // Capture starts only here, so the line checked below comes from the missing key.
    LogCapture log;
    auto missing = field(400, 100, 20);
    table->locText(missing, "IDS_TR_NOWHERE", 1, true, Localization::CASE_LOW);
    EXPECT_EQ(missing->text(), "!!!ids_tr_nowhere!!!");
    EXPECT_TRUE(log.contains("[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: IDS_TR_NOWHERE"));
}

TEST_F(PlacementTest, LanguageSizeAdjustments) {
    struct {
        const char* label;
        // Points added to the font size in this language: Swedish has -2, so a field drawn at 20
        // is placed at 21 - 2 = 19.
        int change;
    } cases[] = {{"en_uk", 0}, {"sv", -2}, {"fr", -1}, {"pl", -1}, {"de", 0}};
    for (const auto& c : cases) {
        table->pick(c.label);
        // Each language needs a new field, because one already placed would keep its first record.
        auto tf = field(600, 100, 20);
        table->locText(tf, LocalizationGAMETITLE::IDS_TR_YES);
        EXPECT_EQ(tf->appliedSize(), 21 + c.change) << c.label;
        EXPECT_EQ(table->sizeAdditive(), c.change) << c.label;
    }
}

// Covers both kinds of record: a text placed by key is looked up again in the new language, while
// a text written in an area is only fitted again. Both keep the centre of their first placement,
// 40 + 50 = 90 and 200 + 50 = 250, so a changed size moves y but not the middle of the text.
TEST_F(PlacementTest, LanguageChangePlacesRecordedTextsAgain) {
    auto play = field(400, 100, 20, 40);
    auto area = field(40, 100, 10, 200);
    table->locText(play, LocalizationGAMETITLE::IDS_TR_PLAY, 2, true, Localization::CASE_UP);
    table->writeInArea(area, "aaa bbb ccc", 3);
    ASSERT_EQ(area->text(), "aaa bbb\nccc");
    int changes = 0;
    // Counts the notifications; one is expected for each pick, even when the language stays the
    // same.
    table->changeLangEvent = [&] { ++changes; };

    table->pick("sv");
    EXPECT_EQ(play->text(), "SPELA");
    EXPECT_EQ(play->appliedSize(), 19);
    EXPECT_DOUBLE_EQ(play->y(), -2 + 90 - 1.25 * 19 / 2);
    // The area field keeps the text it holds and its record: sizes from 10, then minus 2.
    EXPECT_EQ(area->text(), "aaa bbb\nccc");
    EXPECT_EQ(area->appliedSize(), 8);
    EXPECT_DOUBLE_EQ(area->y(), -2 + 250 - 2 * 1.25 * 8 / 2);

    table->pick("sv");  // the same language again still stores and places again
    EXPECT_EQ(play->text(), "SPELA");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(storedObject().value("loc", ""), "SV");
}

// The table must not own the fields it records. The field is put on both lists, by key and by
// area, then released; the language change has to skip its dead entries and still reach the field
// that is kept.
TEST_F(PlacementTest, FieldsThatNoLongerExistAreDropped) {
    auto kept = field(400, 100, 20);
    auto gone = field(400, 100, 20);
    table->locText(kept, LocalizationGAMETITLE::IDS_TR_NO, 1, true, Localization::CASE_UP);
    table->locText(gone, LocalizationGAMETITLE::IDS_TR_YES);
    table->writeInArea(gone, "area");
    std::weak_ptr<FixedPitchField> watch = gone;
    gone.reset();
    // Fails if either list held a strong reference, in which case the pick below would prove
    // nothing.
    ASSERT_TRUE(watch.expired());
    table->pick("nb");
    EXPECT_EQ(kept->text(), "NEI");
}

// Screens come and go for as long as the game runs: the lists of placed fields and buttons must
// not keep the memory of those that are gone.
TEST_F(PlacementTest, TheMemoryOfFieldsAndButtonsThatAreGoneIsGivenBack) {
    struct Case {
        const char* what;
        std::function<void(Localization&, const std::shared_ptr<FixedPitchField>&)> place;
    };
    const Case cases[] = {
        {"a field placed by its key",
         [](Localization& l, const auto& tf) { l.locText(tf, LocalizationGAMETITLE::IDS_TR_YES); }},
        {"a field written in an area", [](Localization& l, const auto& tf) { l.writeInArea(tf, "area"); }},
    };
    int live[std::size(cases) + 1] = {};  // outlives every block the allocators count
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        using Allocator = test::CountingAllocator<FixedPitchField>;
        // allocate_shared puts the object and its reference counts in one block, and a weak
        // reference is enough to keep that block alive. The field dies at the end of this
        // statement, but its memory returns only once the table drops its own entry.
        cases[i].place(*table, std::allocate_shared<FixedPitchField>(Allocator(&live[i]), 400, 100, 20));
        // Placing another field is what makes the table clear out dead entries, so no language
        // change is needed to get the memory back.
        cases[i].place(*table, field(400, 100, 20));  // the next screen's
        EXPECT_EQ(live[i], 0) << cases[i].what;
    }
    // The last counter is for the button list, which is filled through mcToBtn and follows the
    // same rule: adding the second button releases the block of the first.
    int& button = live[std::size(cases)];
    table->mcToBtn(std::allocate_shared<MovieClip>(test::CountingAllocator<MovieClip>(&button)));
    table->mcToBtn(std::make_shared<MovieClip>());
    EXPECT_EQ(button, 0) << "a button";
}

// A bare Localization has no current language, so locText must leave both the text and the
// position of the field alone instead of failing.
TEST_F(PlacementTest, NothingIsPlacedBeforeALanguageIsCurrent) {
    Localization bare;
    auto tf = field(400, 100, 20, 10);
    tf->setText("drawn");
    bare.locText(tf, LocalizationGAMETITLE::IDS_TR_PLAY);
    EXPECT_EQ(tf->text(), "drawn");
    EXPECT_EQ(tf->y(), 10);
    EXPECT_EQ(bare.sizeAdditive(), 0);
}

// ---- Cross-promotion table ----

class PromoTableTest : public StorageAndDeviceTest {};

// Each pass stores a code and then builds a new table, since the choice is read at construction.
// The device stays on "en", so the German, Arabic and Spanish results can only come from the
// stored code.
TEST_F(PromoTableTest, FollowsTheStoredChoice) {
    struct {
        const char* stored;
        const char* header;
        const char* install;
        const char* badge;
    } cases[] = {{"DE", "MEHR SPIELE", "INSTALLIEREN", "NEUER"},
                 {"AR", "المزيد من الألعاب", "التثبت", "جديد"},
                 {"EN", "MORE GAMES", "INSTALL", "NEW"},
                 {"ES", "MÁS JUEGOS", "INSTALAR", "NUEVO"}};
    for (const auto& c : cases) {
        storeChoice(c.stored);
        LocKELVARO promo;
        auto header = std::make_shared<FixedPitchField>(600, 100, 20);
        auto install = std::make_shared<FixedPitchField>(600, 100, 20);
        auto badge = std::make_shared<FixedPitchField>(600, 100, 20);
        // The table holds this text in lower case ("more games" in English), so the capitals
        // expected below come from CASE_UP.
        promo.locText(header, LocKELVARO::IDS_TR_MORE_GAMES, 1, true, Localization::CASE_UP);
        promo.locText(install, LocKELVARO::IDS_TR_INSTALL, 1, true, Localization::CASE_UP);
        promo.locText(badge, LocKELVARO::IDS_TR_NEW, 1, true, Localization::CASE_UP);
        EXPECT_EQ(header->text(), c.header);
        EXPECT_EQ(install->text(), c.install);
        EXPECT_EQ(badge->text(), c.badge);
    }
}

// The fallback is written back, so the unknown code does not survive the start. getTxt returns the
// text as the table has it, without any case mode.
TEST_F(PromoTableTest, UnknownCodeSelectsEnglishAndStoresIt) {
    storeChoice("QQ");
    LocKELVARO promo;
    EXPECT_EQ(promo.langNow()->iconLabel, "en_us");
    EXPECT_EQ(storedObject().value("loc", ""), "EN");
    EXPECT_EQ(promo.getTxt(LocKELVARO::IDS_TR_MORE_GAMES), "more games");
}

// The whole list is compared, so each constructor must log exactly one line. LocalizationKel must
// give its own name without a second line for its base.
TEST_F(PromoTableTest, StartUpLinesNameTheirManager) {
    LogCapture log;
    LocalizationKel kel;
    Localization plain;
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[LocalizationKel v1.73]", "[Localization v1.73]"}));
}

// Makes changeLang callable from the test, which needs a language change after a field has left
// the list.
class RemovableKel : public LocKELVARO {
public:
    using Localization::changeLang;
};

// Both fields are written at the given size 15, not their drawn 10. The change to Swedish fits the
// listed one again at 15 - 2 = 13, while the one taken off keeps 15.
TEST_F(PromoTableTest, FieldTakenOffTheAreaListIsNotRefitted) {
    RemovableKel promo;
    auto taken = std::make_shared<FixedPitchField>(400, 100, 10);
    auto kept = std::make_shared<FixedPitchField>(400, 100, 10);
    promo.writeInArea(taken, "Title one", 1, 15);
    promo.writeInArea(kept, "Title two", 1, 15);
    promo.removeFieldFromRedrawList(taken);
    promo.removeFieldFromRedrawList(std::make_shared<FixedPitchField>(1, 1, 1));  // never listed
    // The index depends on the order of the language list; reordering the entries means changing
    // it here.
    promo.changeLang(promo.languages()[15]);  // Swedish: re-fits are 2 points smaller
    EXPECT_EQ(taken->appliedSize(), 15);
    EXPECT_EQ(kept->appliedSize(), 13);
}

}  // namespace
}  // namespace tov
