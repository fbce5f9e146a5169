/*
 * Pins down how a text field behaves, first by calling it directly and then by tapping it on a
 * stage. The direct tests build a field through one helper, change its text, format or box, and
 * read back formats, line counts and character boxes. Bad input is checked through both the
 * resulting state and the log messages it causes. The pointer tests place the field over a
 * clickable shape, so that a tap shows which of the two received it. Character positions found
 * through the layout serve there as tap targets.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Sprite.h"
#include "platform/host/Harness.h"
#include "platform/render/TextEvent.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

TextFormat sized(double size) {
    TextFormat f;
    f.size = size;
    return f;
}

// The default box of 400 by 60 is wide enough for the short strings here, so only tests about
// lines or alignment pass their own size.
std::shared_ptr<TextField> fieldWith(const std::string& text, double width = 400, double height = 60) {
    auto tf = std::make_shared<TextField>();
    tf->setBoxSize(width, height);
    tf->setText(text);
    return tf;
}

TEST(TextFieldTest, FormatRangesFollowTheDisplayTreeRules) {
    struct Case {
        int begin, end;               // setTextFormat range (size 20)
        std::vector<int> sizeAt;      // size of each of the 5 characters afterwards
        std::optional<double> whole;  // getTextFormat() of the whole text
    };
    // Every case starts from "abcde" at the default size 12. An end of -1 means one character when
    // begin is given, and the whole text when begin is -1 too. Ranges are half open: 1 to 3
    // changes characters 1 and 2 only. A whole-text query on mixed sizes gives nullopt, while a
    // range that touches nothing leaves a uniform 12.
    const Case cases[] = {
        {-1, -1, {20, 20, 20, 20, 20}, 20},           // everything
        {2, -1, {12, 12, 20, 12, 12}, std::nullopt},  // one character
        {1, 3, {12, 20, 20, 12, 12}, std::nullopt},   // a range
        {3, 99, {12, 12, 12, 20, 20}, std::nullopt},  // clipped at the end
        {99, -1, {12, 12, 12, 12, 12}, 12},           // past the end: nothing
        {3, 1, {12, 12, 12, 12, 12}, 12},             // empty range: nothing
    };
    for (const Case& c : cases) {
        auto tf = fieldWith("abcde");
        tf->setTextFormat(sized(20), c.begin, c.end);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(tf->getTextFormat(i).size, c.sizeAt[i]) << c.begin << "," << c.end << " @" << i;
        EXPECT_EQ(tf->getTextFormat().size, c.whole) << c.begin << "," << c.end;
    }
}

TEST(TextFieldTest, NewTextTakesTheDefaultFormatAgain) {
    auto tf = fieldWith("first");
    TextFormat bold;
    bold.bold = true;
    // Formats only the characters present now; the default format stays as it was, which is why
    // the next setText comes out plain again.
    tf->setTextFormat(bold);
    EXPECT_EQ(tf->getTextFormat().bold, true);
    tf->setText("second");
    EXPECT_EQ(tf->getTextFormat().bold, false);
    // Changing the default shows in text set afterwards, so "third" is bold without a
    // setTextFormat call.
    tf->setDefaultTextFormat(bold);
    tf->setText("third");
    EXPECT_EQ(tf->getTextFormat().bold, true);
    tf->setTextColor(0xFF0000);
    tf->setText("fourth");  // the colour went into the default too
    EXPECT_EQ(tf->textColor(), 0xFF0000u);
}

TEST(TextFieldTest, LineBreaksAndWrapping) {
    // The pair \r\n has to become one break, not two, or the count would be 5 lines instead of 4.
    auto tf = fieldWith("one\r\ntwo\rthree\nfour", 400, 200);
    EXPECT_EQ(tf->text(), "one\ntwo\nthree\nfour");
    EXPECT_EQ(tf->numLines(), 4);  // breaks show without multiline

    auto wide = fieldWith("tap here to resume the game", 80, 200);
    // Without word wrap the line runs past the box. The usable width is 76, the 80 of the box less
    // a gutter of 2 on each side.
    EXPECT_EQ(wide->numLines(), 1);
    EXPECT_GT(wide->textWidth(), 76);
    wide->setWordWrap(true);
    EXPECT_GT(wide->numLines(), 2);
    EXPECT_LE(wide->textWidth(), 76.0 + 1e-6);
    for (int i = 0; i < static_cast<int>(wide->length()); ++i) {
        auto box = wide->getCharBoundaries(i);
        ASSERT_TRUE(box);
        // The right limit is 78, the left gutter of 2 plus the 76 usable units.
        if (wide->text()[i] != ' ') {
            EXPECT_LE(box->right(), 78.0 + 1e-6) << i;  // trailing blanks may hang
        }
    }
    // A word alone wider than the box breaks inside the word.
    auto word = fieldWith("Unbelievable", 40, 200);
    word->setWordWrap(true);
    EXPECT_GT(word->numLines(), 1);
}

TEST(TextFieldTest, AlignmentPlacesLinesInsideTheGutter) {
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        auto tf = fieldWith("OK", 200);
        TextFormat f;
        f.align = align;
        tf->setTextFormat(f);
        // 196 is the box width of 200 less both gutters. A text 30 wide would leave 166 free and
        // start at 2, 85 or 168 for left, centre and right.
        double free = 196 - tf->textWidth();
        double want = align == TextAlign::Left ? 2 : align == TextAlign::Center ? 2 + free / 2 : 2 + free;
        auto box = tf->getCharBoundaries(0);
        ASSERT_TRUE(box);
        EXPECT_NEAR(box->x, want, 0.01);
        EXPECT_NEAR(box->y, 2, 0.01);
    }
}

TEST(TextFieldTest, BoxSizeIsNotAScale) {
    auto tf = fieldWith("box");
    tf->setScaleX(2);
    // Width is measured after scaling, so 300 at scale 2 makes the box 150 wide and leaves the
    // scale alone. The height has scale 1 and goes into the box unchanged.
    tf->setWidth(300);
    EXPECT_DOUBLE_EQ(tf->boxWidth(), 150);
    EXPECT_DOUBLE_EQ(tf->scaleX(), 2);
    EXPECT_DOUBLE_EQ(tf->width(), 300);
    tf->setHeight(40);
    EXPECT_DOUBLE_EQ(tf->boxHeight(), 40);
    EXPECT_EQ(tf->contentBounds(), (Rect{0, 0, 150, 40}));
}

TEST(TextFieldTest, EmptyAndBadInput) {
    // Has to exist before the fields below are used, because the checks search the messages logged
    // since then.
    LogCapture log;
    auto empty = fieldWith("");
    EXPECT_EQ(empty->textWidth(), 0);
    EXPECT_EQ(empty->textHeight(), 0);
    // Empty text has no extent but still counts as one line.
    EXPECT_EQ(empty->numLines(), 1);
    EXPECT_FALSE(empty->getCharBoundaries(0));
    EXPECT_FALSE(fieldWith("abc")->getCharBoundaries(-1));
    EXPECT_FALSE(fieldWith("abc")->getCharBoundaries(3));

    // The length counts characters, not bytes: 4 before the bad bytes, 2 replacements and 5 after
    // make 11, so index 10 is the last one with a box.
    auto bytes = fieldWith("bad \xFF\xFE utf8");  // each invalid byte is one replacement character
    EXPECT_EQ(bytes->length(), 11u);
    EXPECT_EQ(bytes->text(), "bad \uFFFD\uFFFD utf8");
    EXPECT_TRUE(bytes->getCharBoundaries(10));
    // C2 followed by B7 would be one valid character if the bytes were joined. Each setText or
    // appendText is decoded by itself, which gives two replacements and a length of 7.
    bytes->setText("cut \xC2");  // a lead byte at the end stays apart from what is appended
    bytes->appendText("\xB7!");
    EXPECT_EQ(bytes->length(), 7u);
    EXPECT_EQ(bytes->text(), "cut \uFFFD\uFFFD!");
    EXPECT_TRUE(bytes->getCharBoundaries(6));

    auto font = fieldWith("Fallback");
    font->setName("score");
    TextFormat odd;
    odd.font = "Font That Is Not Installed";
    font->setTextFormat(odd);
    EXPECT_EQ(font->layout().fontFamilies(), std::vector<std::string>{"Noto Sans"});
    EXPECT_TRUE(
        log.contains("text field \"score\": unknown font \"Font That Is Not Installed\", using Noto Sans"));
    // Names with a leading underscore, such as _serif, must not be reported as unknown, unlike the
    // missing face next to it.
    font->setHtmlText("<font face=\"Nope Sans\">x</font><font face=\"_serif\">y</font>");
    EXPECT_TRUE(log.contains("text field \"score\": unknown font \"Nope Sans\""));
    TextFormat device;
    device.font = "_typewriter";
    font->setDefaultTextFormat(device);
    EXPECT_FALSE(log.contains("\"_serif\""));
    EXPECT_FALSE(log.contains("\"_typewriter\""));

    auto nan = fieldWith("size");
    nan->setTextFormat(sized(std::nan("")));  // laid out at the default size
    EXPECT_NEAR(nan->textWidth(), fieldWith("size")->textWidth(), 1e-9);

    auto html = fieldWith("");
    html->setName("title");
    // The text is kept although the tag stays open; the log names the field by its name, as the
    // font warnings do.
    html->setHtmlText("<b>never closed");
    EXPECT_EQ(html->text(), "never closed");
    EXPECT_TRUE(log.contains("htmlText of \"title\": unclosed <b>"));
}

class TextFieldPointerTest : public ::testing::Test {
protected:
    Harness h;
    std::shared_ptr<Sprite> under = std::make_shared<Sprite>();
    std::shared_ptr<TextField> tf = std::make_shared<TextField>();
    std::vector<std::string> links;
    int underClicks = 0;

    void SetUp() override {
        // The shape covers 100 to 700 across and 100 to 200 down. The field, at 110,110 with 500
        // by 60, lies wholly inside it, so a tap that the field lets through always lands on the
        // shape.
        under->graphics().beginFill(0x00FF00);
        under->graphics().drawRect(0, 0, 600, 100);
        under->setPosition(100, 100);
        h.stage().addChild(under);
        tf->setBoxSize(500, 60);
        tf->setPosition(110, 110);
        tf->setHtmlText("go <a href=\"event:next\">here</a> or <a href=\"https://example.org/\">there</a>");
        h.stage().addChild(tf);
        // The listener is on the stage, not on the field, so a link event has to reach the stage
        // to be recorded.
        h.stage().addEventListener(TextEvent::LINK,
                                   [&](Event& e) { links.push_back(e.as<TextEvent>()->text()); });
        under->addEventListener(MouseEvent::CLICK, [&](Event&) { ++underClicks; });
    }

    // Taps the middle of a character's box, converted from field to stage coordinates. The index
    // counts characters of the visible text "go here or there", without the markup: 4 is in "here"
    // and 12 in "there".
    void tapChar(int index) {
        auto box = tf->getCharBoundaries(index);
        ASSERT_TRUE(box);
        Point p = tf->localToGlobal({box->x + box->width / 2, box->y + box->height / 2});
        h.tap(p.x, p.y);
    }
};

TEST_F(TextFieldPointerTest, ClickOnALinkRaisesALinkEvent) {
    tapChar(4);   // "here"
    tapChar(0);   // "go": no link
    tapChar(12);  // "there"
    // An "event:" prefix is removed before the text is reported, while any other address arrives
    // whole.
    EXPECT_EQ(links, (std::vector<std::string>{"next", "https://example.org/"}));
    // Even the tap on plain text stays with the field and does not fall through.
    EXPECT_EQ(underClicks, 0);
}

TEST_F(TextFieldPointerTest, DisabledFieldLetsPressesThrough) {
    tf->setMouseEnabled(false);
    tapChar(4);
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(underClicks, 1);
}

}  // namespace
}  // namespace tov
