/*
 * Checks how a popup value turns into text, number, boolean and whole number, and how a table
 * keeps such values under names whose prefix sets their type. The plain tests convert single
 * values and keep no state between cases. The table tests run in a fixture that pairs a table with
 * a log capture, so they can check both what a read returns and which lines a read or write
 * logged. Within one test all writes go to the same table, so a later write to a name replaces the
 * earlier one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "privacy/PopupValue.h"
#include "privacy/PopupValueTable.h"

namespace tov {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct NumberCase {
    const char* text;
    double expected;
};

// Empty text counts as 0, but a lone "." or an exponent without digits is NaN. Only the full word
// "Infinity" is accepted, not "inf". Too large a value becomes infinity and too small a one 0,
// while a zero mantissa stays 0 however large its exponent.
TEST(PopupValueTest, ParsesNumbersLikeTheScriptsExpect) {
    const NumberCase cases[] = {
        {"13", 13},         {" 12 ", 12},         {"", 0},
        {"-1", -1},         {"+2.5", 2.5},        {".5", 0.5},
        {"1.", 1},          {"1e3", 1000},        {"2E-2", 0.02},
        {"0x1F", 31},       {"0XfF", 255},        {"1a", kNaN},
        {".", kNaN},        {"e5", kNaN},         {"1e", kNaN},
        {"0x", kNaN},       {"0xG", kNaN},        {"--1", kNaN},
        {"1 2", kNaN},      {"nan", kNaN},        {"inf", kNaN},
        {"Infinity", kInf}, {"-Infinity", -kInf}, {"1e400", kInf},
        {"-1e400", -kInf},  {"1e-400", 0},        {"0.000e999999999999", 0},
    };
    for (const auto& c : cases) {
        const double got = PopupValue::parseNumber(c.text);
        // NaN is unequal to itself, so EXPECT_EQ would fail even on the right answer.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << c.text;
        } else {
            EXPECT_EQ(got, c.expected) << c.text;
        }
    }
}

// Plain digits are used up to 1e20 and down to 0.000001; 1e21 and 1.5e-7 switch to exponent form.
// The sum 0.1 + 0.2 needs all 17 digits to read back as the same double. Negative zero loses its
// sign.
TEST(PopupValueTest, FormatsNumbersInTheirShortestForm) {
    const std::pair<double, const char*> cases[] = {
        {13, "13"},
        {0.5, "0.5"},
        {-0.0, "0"},
        {-1.25, "-1.25"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(PopupValue::formatNumber(v), text) << text;
}

// Any non-empty text here is true, so "0" is true although its number is 0. Whole numbers drop the
// fraction toward zero (-2.9 gives -2), NaN gives 0, and 1e300 is held at the largest int.
TEST(PopupValueTest, ConvertsBetweenKinds) {
    struct Case {
        PopupValue value;
        const char* text;
        bool yes;
        double number;
        int whole;
    };
    const Case cases[] = {
        {PopupValue(), "null", false, 0, 0},
        {PopupValue::boolean(true), "true", true, 1, 1},
        {PopupValue::boolean(false), "false", false, 0, 0},
        {PopupValue::whole(-7), "-7", true, -7, -7},
        {PopupValue::number(2.9), "2.9", true, 2.9, 2},
        {PopupValue::number(-2.9), "-2.9", true, -2.9, -2},
        {PopupValue::number(kNaN), "NaN", false, kNaN, 0},
        {PopupValue::number(1e300), "1e+300", true, 1e300, std::numeric_limits<int>::max()},
        {PopupValue::text("false"), "false", true, kNaN, 0},
        {PopupValue::text("0"), "0", true, 0, 0},
        {PopupValue::text(""), "", false, 0, 0},
        {PopupValue::text("12.7"), "12.7", true, 12.7, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.textForm(), c.text);
        EXPECT_EQ(c.value.toBool(), c.yes) << c.text;
        if (std::isnan(c.number)) {
            EXPECT_TRUE(std::isnan(c.value.toNumber())) << c.text;
        } else {
            EXPECT_EQ(c.value.toNumber(), c.number) << c.text;
        }
        EXPECT_EQ(c.value.toWhole(), c.whole) << c.text;
    }
}

class PopupValueTableTest : public ::testing::Test {
protected:
    // Declared before the table, so the capture exists before the table is built and outlives it.
    LogCapture log;
    PopupValueTable table;
};

// An int_ name cuts 12.9 to 12 and stores 0 for text that is no number. A bol_ name follows
// toBool, so the text "false" is stored as true.
TEST_F(PopupValueTableTest, TypePrefixFixesHowValuesAreStored) {
    struct Case {
        const char* name;
        PopupValue written;
        PopupValue read;
    };
    const Case cases[] = {
        {"int_age", PopupValue::number(12.9), PopupValue::whole(12)},
        {"int_age", PopupValue::text("abc"), PopupValue::whole(0)},
        {"int_age", PopupValue::boolean(true), PopupValue::whole(1)},
        {"num_ratio", PopupValue::text("0.5"), PopupValue::number(0.5)},
        {"num_ratio", PopupValue::whole(3), PopupValue::number(3)},
        {"str_country", PopupValue::number(13), PopupValue::text("13")},
        {"str_country", PopupValue::boolean(false), PopupValue::text("false")},
        {"bol_ok", PopupValue::text("false"), PopupValue::boolean(true)},
        {"bol_ok", PopupValue::text(""), PopupValue::boolean(false)},
        {"bol_ok", PopupValue::number(0), PopupValue::boolean(false)},
        {"bol_ok", PopupValue::number(-2), PopupValue::boolean(true)},
    };
    for (const auto& c : cases) {
        table.set(c.name, c.written);
        EXPECT_EQ(table.get(c.name), c.read) << c.name << " <- " << c.written.textForm();
    }
    EXPECT_TRUE(log.lines().empty());
}

// The prefix must match exactly: a capital letter, a missing underscore or an unknown prefix makes
// the write vanish, and reading the name then gives nothing.
TEST_F(PopupValueTableTest, UntypedNamesAreNotStored) {
    for (const char* name : {"age", "flag_x", "_x", "Int_a", "intx", ""}) {
        table.set(name, PopupValue::whole(1));
        EXPECT_FALSE(table.has(name)) << name;
        EXPECT_TRUE(table.get(name).isNothing()) << name;
    }
}

// The text "null" counts as a null write too. After one, has() is true while get() gives nothing,
// so the two answer different questions.
TEST_F(PopupValueTableTest, NullWritesCreateAnEmptyEntryAndLog) {
    table.set("int_age", PopupValue::whole(5));
    table.set("int_age", PopupValue());
    table.set("str_country", PopupValue::text("null"));
    table.set("age", PopupValue());
    EXPECT_TRUE(table.has("int_age"));
    EXPECT_TRUE(table.has("str_country"));
    EXPECT_FALSE(table.has("age"));
    EXPECT_TRUE(table.get("int_age").isNothing());
    EXPECT_TRUE(table.get("str_country").isNothing());
    // Three of the four writes are null, and the one to the untyped name "age" is logged although
    // it creates no entry. The reads above add no line.
    EXPECT_EQ(log.lines(), std::vector<std::string>(3, "\t[SET NULL]: 2222222"));
}

// Loading skips the prefix check that set() applies, so "legacy" is kept. A typed name still reads
// back in its own type: the text "14" under int_age comes out as the whole number 14.
TEST_F(PopupValueTableTest, StoredRecordsMayHoldUntypedEntries) {
    table.load({{"legacy", PopupValue::text("yes")},
                {"gone", PopupValue::text("null")},
                {"int_age", PopupValue::text("14")}});
    EXPECT_EQ(table.get("legacy"), PopupValue::text("yes"));
    EXPECT_EQ(table.get("int_age"), PopupValue::whole(14));
    // Must stand before the read of "gone": it is that read, not the load, that logs the null.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(table.get("gone").isNothing());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"\t[GET NULL]: 1111111"});
}

}  // namespace
}  // namespace tov
