#include <gtest/gtest.h>

#include "privacy/CommandText.h"
#include "privacy/PopupSyntax.h"

namespace tov {
namespace {

using Entries = std::vector<PopupSyntax::Entry>;

TEST(PopupSyntaxTest, ParameterNamesFollowTheScanBackRule) {
    struct Case {
        const char* text;
        Entries expected;
    };
    const Case cases[] = {
        {"x:'1', y:'2'", {{"x", "1"}, {"y", "2"}}},
        {"x:'1',y:'2'\tz:'3'", {{"x", "1"}, {"y", "2"}, {"z", "3"}}},
        {"bg.defPic:'BmpBgDark'", {{"bg.defPic", "BmpBgDark"}}},
        // A blank between a name and its colon gives an empty name.
        {"x :'1'", {{"", "1"}}},
        // Blanks between the colon and the quote do not matter.
        {"x:  '1'", {{"x", "1"}}},
        // Without a separator the scan runs back to the text's start, colons moving the end.
        {"x:'1'y:'2'", {{"x", "1"}, {"x", "2"}}},
        {"a:b:'1'", {{"a", "1"}}},
        // A line break does not separate: it and what precedes it belong to the name.
        {"text:'Hi there'\ny:'2'", {{"text", "Hi there"}, {"there'\ny", "2"}}},
        // Values do not nest and cannot hold quotes; text between values is ignored.
        {"t:'{a:1}' junk v:'x'", {{"t", "{a:1}"}, {"v", "x"}}},
        {"'1'", {{"", "1"}}},
        // An unclosed quote drops that value.
        {"x:'1', y:'2", {{"x", "1"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(PopupSyntax::parseParams(c.text), c.expected) << c.text;
}

TEST(PopupSyntaxTest, BraceBodiesCountNestedBracesAndIgnoreQuotes) {
    struct Case {
        const char* text;
        Entries expected;
    };
    const Case cases[] = {
        {"p1:{txt_a:{text:'A'}} p2:{}", {{"p1", "txt_a:{text:'A'}"}, {"p2", ""}}},
        {"txt_a:{text:'}'} btn_b:{x:'1'}", {{"txt_a", "text:'"}, {"btn_b", "x:'1'"}}},
        {"txt_a:{text:'{'} btn_b:{x:'1'}", {}},
        {"txt_a:{text:'Hi there'}\ntxt_b:{x:'1'}",
         {{"txt_a", "text:'Hi there'"}, {"there'}\ntxt_b", "x:'1'"}}},
        {"a:{x:'1'} b:{unclosed", {{"a", "x:'1'"}}},
        {"no braces here", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(PopupSyntax::parseObj(c.text), c.expected) << c.text;
    EXPECT_EQ(PopupSyntax::firstBraceBody("popup_group:{a:{}} tail:{b:{}}"), "a:{}");
    EXPECT_EQ(PopupSyntax::firstBraceBody("popup_group:{a:{}"), "");
    EXPECT_EQ(PopupSyntax::firstBraceBody("popup_group"), "");
}

TEST(CommandTextTest, CutsCommandListsWithTheirQuirks) {
    using Pieces = std::vector<std::string_view>;
    struct Case {
        const char* text;
        std::optional<Pieces> expected;
    };
    const Case cases[] = {
        {"int_a=1; int_b=2", Pieces{"int_a=1;"}},
        {"int_a=1; int_b=2; int_c=3", Pieces{"int_a=1;", " int_b=2;"}},
        {"goto=game", Pieces{}},
        {"goto=game;", Pieces{"goto=game;"}},
        {"if(int_age>=13)[goto=p2;]; goto=p3;", Pieces{"if(int_age>=13)[goto=p2;];", " goto=p3;"}},
        {"if(a==1)[b=1;]", Pieces{"if(a==1)[b=1;]"}},
        {"[x[y]z];w;", Pieces{"[x[y]z];", "w;"}},
        // The first character after a cut is not looked at.
        {"a=1;;b=2;", Pieces{"a=1;", ";b=2;"}},
        {"a=1;[b=2;]", Pieces{"a=1;", "[b=2;"}},
        {"a=1; if(x==1)[b=2;] c=3;", Pieces{"a=1;", " if(x==1)[b=2;] ", "c=3;"}},
        {"a=1; if(x==1)[b=2;", std::nullopt},
        {"", Pieces{}},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandText::cut(c.text), c.expected) << c.text;
}

TEST(CommandTextTest, FindsWordsAroundAnOperator) {
    EXPECT_EQ(CommandText::wordBefore(" ; int_a =1", 9), "int_a");
    EXPECT_EQ(CommandText::wordAfter("x= ;\t12 y", 2), "12");
    EXPECT_EQ(CommandText::wordAfter("x=", 2), "");
    const auto c = CommandText::splitCondition("int_age>=13");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->left, "int_age");
    EXPECT_EQ(c->op, ">=");
    EXPECT_EQ(c->right, "13");
    // The two-character operators win over "<" and ">" wherever they stand.
    const auto d = CommandText::splitCondition("a<b==c");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->op, "==");
    EXPECT_EQ(d->left, "a<b");
    EXPECT_FALSE(CommandText::splitCondition("int_age"));
}

}  // namespace
}  // namespace tov
