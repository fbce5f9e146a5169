/*
 * Checks the parser that turns HTML-like markup into plain text plus formatted runs, and the
 * writer that turns them back into markup. The table-driven tests parse a string, compare the
 * text, and compare the runs through describe(), which flattens them into one readable string.
 * Well-formed input must report no problems, while broken input must still give text and name what
 * was wrong. Runs count characters, not bytes, so the tests with invalid bytes also check that the
 * last run ends where the text does.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "platform/render/HtmlText.h"
#include "platform/render/Utf8Text.h"

namespace tov {
namespace {

// Each run as "text{marks}", marks naming what differs from the default format.
std::string describe(const HtmlText::Result& r) {
    // Run bounds are character indexes, while substrings are cut by bytes. For "é 中" the
    // characters start at bytes 0, 2 and 3, so the table translates. It is also indexed with a
    // run's end, which for the last run is one past the last character.
    std::vector<std::size_t> at = Utf8Text::charOffsets(r.text);
    std::string out;
    TextFormat base = TextFormat::defaults();
    for (const TextRun& run : r.runs) {
        const TextFormat& f = run.format;
        std::string marks;
        // Marks are added in a fixed order (b, i, u, color, size, face, link, align), which the
        // expected strings must follow whatever the nesting: <B><U> gives "bu".
        if (f.bold != base.bold) marks += "b";
        if (f.italic != base.italic) marks += "i";
        if (f.underline != base.underline) marks += "u";
        if (f.color != base.color) {
            char buf[16];
            std::snprintf(buf, sizeof buf, " #%06X", *f.color);
            marks += buf;
        }
        // Sizes are printed resolved and cut to whole pixels. The default is 12, so "+4" shows as
        // 16px and "-2" as 10px.
        if (f.size != base.size)
            marks.append(" ").append(std::to_string(static_cast<int>(*f.size))).append("px");
        if (f.font != base.font) marks += " " + *f.font;
        if (f.url != base.url) marks += " ->" + *f.url;
        if (f.align != base.align) marks += " align";
        out.append("[").append(r.text, at[run.begin], at[run.end] - at[run.begin]).append("]").append(marks);
    }
    return out;
}

TEST(HtmlTextTest, TagsBecomeFormattedRuns) {
    struct Case {
        const char* html;
        const char* text;
        const char* runs;
    };
    // The break after a closed block belongs to the run of that block and is left out when nothing
    // follows. A "<" followed by a space is plain text. A carriage return and a line feed after it
    // make one break even when either is written as a character reference.
    const Case cases[] = {
        {"plain", "plain", "[plain]"},
        {"a <b>bold</b> word", "a bold word", "[a ][bold]b[ word]"},
        {"<B><U>loud</U></B>", "loud", "[loud]bu"},
        {"<font color=\"#FF9715\" size=\"20\">hi</font>", "hi", "[hi] #FF9715 20px"},
        {"<font size='+4'>up</font><font size=-2>down</font>", "updown", "[up] 16px[down] 10px"},
        {"<font face=\"Noto Serif\">serif</font>", "serif", "[serif] Noto Serif"},
        {"see <a href=\"event:privacy\">rules</a>.", "see rules.", "[see ][rules] ->event:privacy[.]"},
        {"one<br>two<br/>three", "one\ntwo\nthree", "[one\ntwo\nthree]"},
        {"<p>first</p><p align=\"center\">second</p>", "first\nsecond", "[first\n][second] align"},
        {"x &amp; y &lt;3 &#233; &#x4E2D; &nbsp;.", "x & y <3 é 中 \u00A0.", "[x & y <3 é 中 \u00A0.]"},
        {"a<!-- hidden <b> -->b", "ab", "[ab]"},
        {"<html><head><title>T</title><style>p{}</style></head><body>Text</body></html>", "Text", "[Text]"},
        {"<div>block</div>after", "block\nafter", "[block\nafter]"},
        {"<span class=\"k\">kept</span>", "kept", "[kept]"},
        {"1 < 2 and 3>2", "1 < 2 and 3>2", "[1 < 2 and 3>2]"},
        {"line\r\nbreaks\rhere", "line\nbreaks\nhere", "[line\nbreaks\nhere]"},
        {"a&#13;b&#xD;&#10;c&#13;\nd", "a\nb\nc\nd", "[a\nb\nc\nd]"},
    };
    for (const Case& c : cases) {
        HtmlText::Result r = HtmlText::parse(c.html, TextFormat::defaults());
        EXPECT_EQ(r.text, c.text) << c.html;
        EXPECT_EQ(describe(r), c.runs) << c.html;
        // The runs are compared before this, but a clean result also needs an empty problem list;
        // the inner test keeps the message from indexing an empty one.
        EXPECT_TRUE(r.problems.empty()) << c.html << ": " << (r.problems.empty() ? "" : r.problems[0]);
    }
}

TEST(HtmlTextTest, BrokenMarkupIsReadAndReported) {
    struct Case {
        const char* html;
        const char* text;
        const char* runs;
        const char* problem;
    };
    // Reading goes on after each fault. Closing <b> also closes the <u> inside it, so y is
    // unmarked; a bad color or size leaves the format as it was; a tag that is cut off stays as
    // text, whereas a cut-off comment is dropped.
    const Case cases[] = {
        {"<b>never closed", "never closed", "[never closed]b", "unclosed <b>"},
        {"stray</u> end", "stray end", "[stray end]", "stray </u>"},
        {"<b><u>x</b>y", "xy", "[x]bu[y]", "<u> not closed before </b>"},
        {"cut <font color=\"#FF0000", "cut <font color=\"#FF0000", "[cut <font color=\"#FF0000]",
         "unterminated tag"},
        {"<font color=\"red\">c</font>", "c", "[c]", "bad color \"red\""},
        {"<font size=\"big\">s</font>", "s", "[s]", "bad size \"big\""},
        {"<font size=\"nan\">n</font>", "n", "[n]", "bad size \"nan\""},
        {"open <!-- comment", "open ", "[open ]", "unterminated comment"},
    };
    for (const Case& c : cases) {
        HtmlText::Result r = HtmlText::parse(c.html, TextFormat::defaults());
        EXPECT_EQ(r.text, c.text) << c.html;
        EXPECT_EQ(describe(r), c.runs) << c.html;
        // Asserted, since the next line reads the first problem. Only that one is compared, and
        // only by a part of its wording.
        ASSERT_FALSE(r.problems.empty()) << c.html;
        EXPECT_NE(r.problems[0].find(c.problem), std::string::npos) << c.html << ": " << r.problems[0];
    }
}

TEST(HtmlTextTest, InvalidBytesBecomeReplacementCharactersPieceByPiece) {
    using namespace std::string_view_literals;
    struct Case {
        // A view with its own length, because one case holds a zero byte: as a C string it would
        // end after "nul".
        std::string_view html;
        const char* text;
        const char* runs;
    };
    // A lead byte before a tag and a continuation byte after it must not join into one
    // character: the runs would then count more characters than the text holds.
    const Case cases[] = {
        {"a\xC2<b>\xB7</b>"sv, "a\uFFFD\uFFFD", "[a\uFFFD][\uFFFD]b"},
        {"<u>gam\xC2</u>\xB7 x"sv, "gam\uFFFD\uFFFD x", "[gam\uFFFD]u[\uFFFD x]"},
        {"nul\0byte &#0;"sv, "nul\uFFFDbyte \uFFFD", "[nul\uFFFDbyte \uFFFD]"},
        {"\xE4\xB8<br>\xAD"sv, "\uFFFD\uFFFD\n\uFFFD", "[\uFFFD\uFFFD\n\uFFFD]"},
    };
    for (const Case& c : cases) {
        HtmlText::Result r = HtmlText::parse(c.html, TextFormat::defaults());
        EXPECT_EQ(r.text, c.text) << c.html;
        EXPECT_EQ(describe(r), c.runs) << c.html;
        ASSERT_FALSE(r.runs.empty()) << c.html;
        // If C2 and B7 in the first case were joined across the tag, the text would have 2
        // characters while the runs still counted 3. Kept apart, both give 3.
        EXPECT_EQ(r.runs.back().end, Utf8Text::length(r.text)) << c.html;
    }
}

TEST(HtmlTextTest, FormatsStartFromTheBaseFormat) {
    TextFormat base = TextFormat::defaults();
    base.size = 30;
    base.color = 0x112233;
    // A signed size is relative to the base passed in, not to the default: 30 - 10 = 20. The
    // color, which the tag does not name, is inherited.
    HtmlText::Result r = HtmlText::parse("a<font size=\"-10\">b</font>", base);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[0].format.size, 30);
    EXPECT_EQ(r.runs[1].format.size, 20);
    EXPECT_EQ(r.runs[1].format.color, 0x112233u);
}

TEST(HtmlTextTest, WrittenMarkupReadsBackToTheSameRuns) {
    const char* sources[] = {
        "plain",
        "<p align=\"center\">a <b>b</b> <font color=\"#FF9715\" size=\"22\"><u>c&amp;d</u></font></p>",
        "lead <a href=\"event:goto=privacy;\">link \"quoted\"</a> tail<br>second line<br><br>",
        "<font face=\"Noto Serif\"><i>é 中文 العربية</i></font>\n",
    };
    for (const char* source : sources) {
        HtmlText::Result first = HtmlText::parse(source, TextFormat::defaults());
        // The written markup may differ from the source; what must survive is the text and the
        // runs. The sources include what is easily lost: an ampersand, quotes in text, a link
        // holding "=" and ";", and line breaks at the very end.
        std::string written = HtmlText::toHtml(first.text, first.runs);
        HtmlText::Result again = HtmlText::parse(written, TextFormat::defaults());
        EXPECT_EQ(again.text, first.text) << written;
        EXPECT_EQ(again.runs, first.runs) << written;
        EXPECT_TRUE(again.problems.empty()) << written;
    }
}

}  // namespace
}  // namespace tov
