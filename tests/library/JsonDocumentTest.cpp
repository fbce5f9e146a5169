#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tov::test
