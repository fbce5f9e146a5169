#include <gtest/gtest.h>

#include <string>

#include "platform/library/JsonDocument.h"

namespace tov::test {
namespace {

// Members are found at their key, list items at their first character; blanks, separators
// and comments before a value are not part of it.
TEST(JsonDocumentTest, EveryValueKnowsWhereItIsWritten) {
    const char* text =
        "{\n"
        "  \"a\": 1,\n"
        "  // a comment\n"
        "  \"list\": [ true,\n"
        "    /* another */ {\"k\": \"v\"}, 25.5],\n"
        "  \"odd/key~\": null\n"
        "}\n";
    std::string error;
    auto doc = JsonDocument::parse("f.json", text, &error);
    ASSERT_TRUE(doc) << error;
    struct Case {
        std::string pointer;
        const char* where;
    };
    const Case cases[] = {
        {"", "f.json:1:1"},
        {"/a", "f.json:2:3"},
        {"/list", "f.json:4:3"},
        {"/list/0", "f.json:4:13"},
        {"/list/1", "f.json:5:19"},
        {"/list/1/k", "f.json:5:20"},
        {"/list/2", "f.json:5:31"},
        {JsonDocument::child("", "odd/key~"), "f.json:6:3"},
        {"/list/1/missing", "f.json:5:19"},  // the nearest value that exists
    };
    for (const auto& c : cases) EXPECT_EQ(doc->where(c.pointer), c.where) << c.pointer;
    EXPECT_EQ(doc->root()["list"][1]["k"], "v");
    EXPECT_EQ(doc->root()["list"][2], 25.5);
}

TEST(JsonDocumentTest, SyntaxErrorsAndRepeatedKeysNameTheirPlace) {
    struct Case {
        const char* text;
        const char* where;
        const char* says;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", "f.json:3:11", "invalid literal"},
        {"{\"symbols\": [}", "f.json:1:14", "unexpected '}'"},
        {"{\n  \"a\": 1,\n  \"a\": 2\n}", "f.json:3:3", "the key \"a\" is given twice"},
        {"", "f.json:1:1", "unexpected end of input"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonDocument::parse("f.json", c.text, &error)) << c.text;
        EXPECT_EQ(error.rfind(std::string(c.where) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// Nesting up to the limit loads and every level knows its place; one level more is an error at
// the bracket that goes too deep, for lists and objects alike.
TEST(JsonDocumentTest, NestingIsLimitedWithTheFilePosition) {
    struct Case {
        const char* open;
        const char* close;
        const char* step;       // the pointer step into one level
        const char* deepest;    // where the innermost list or object is (a member: at its key)
        const char* innermost;  // where the value inside it is
    };
    const Case cases[] = {{"[", "]", "/0", "f.json:2:3", "f.json:2:4"},
                          {"{\"k\":", "}", "/k", "f.json:1:312", "f.json:2:4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        auto nested = [&](std::size_t depth) {
            std::string text;
            for (std::size_t i = 1; i < depth; ++i) text += c.open;
            text += std::string("\n  ") + c.open + "1" + c.close;
            for (std::size_t i = 1; i < depth; ++i) text += c.close;
            return text;
        };
        std::string error;
        auto deepest = JsonDocument::parse("f.json", nested(JsonDocument::kMaxDepth), &error);
        ASSERT_TRUE(deepest) << error;
        std::string pointer;
        for (std::size_t i = 1; i < JsonDocument::kMaxDepth; ++i) pointer += c.step;
        EXPECT_EQ(deepest->where(pointer), c.deepest);
        EXPECT_EQ(deepest->where(pointer + c.step), c.innermost);

        EXPECT_FALSE(JsonDocument::parse("f.json", nested(JsonDocument::kMaxDepth + 1), &error));
        EXPECT_EQ(error,
                  "f.json:2:3: nested deeper than " + std::to_string(JsonDocument::kMaxDepth) + " levels");
    }
}

// A file of nothing but brackets, far deeper than the limit, is refused at the limit without
// reading on (it once kept every level's whole path for each value).
TEST(JsonDocumentTest, AHugelyNestedFileIsRefusedAtTheLimit) {
    const std::string text = std::string(200000, '[') + std::string(200000, ']');
    std::string error;
    EXPECT_FALSE(JsonDocument::parse("deep.json", text, &error));
    EXPECT_EQ(error, "deep.json:1:" + std::to_string(JsonDocument::kMaxDepth + 1) + ": nested deeper than " +
                         std::to_string(JsonDocument::kMaxDepth) + " levels");
}

}  // namespace
}  // namespace tov::test
