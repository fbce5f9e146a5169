/*
 * Builds popup elements from scripts on the real display tree and checks what they show and how
 * they react to a finger. A typical test passes element entries to show(), fetches the built
 * objects by name with el(), and sends taps or drags at stage positions. Results are read from the
 * display objects or, through read(), as a script would see them. Later commands act on the same
 * controller and elements, so the order of steps within a test matters. Expected years and ages
 * rest on the calendar year 2025, which the harness sets before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/MouseEvent.h"
#include "platform/core/MovieClip.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextField.h"
#include "privacy/DisplayScript.h"
#include "privacy/KelAge20Btn.h"
#include "privacy/KelAge9Btn.h"
#include "privacy/KelButton.h"
#include "privacy/KelParentsTask.h"
#include "privacy/KelPicBase.h"
#include "privacy/KelPicture.h"
#include "privacy/KelScroll.h"
#include "privacy/KelText.h"
#include "privacy/KelVector.h"
#include "privacy/PropertyPath.h"
#include "tests/privacy/PopupHarness.h"

namespace tov {
namespace {

using testing::PopupHarness;

// begin and end count characters of the shown text, with end one past the link. In the first row
// "our rules" starts at 5 and has 9 characters, so end is 14. An empty optional means the tag gave
// no usable value, which differs from a value of zero.
TEST(KelTextLinkTest, ParsesOneLinkMarkUp) {
    struct Case {
        const char* text;
        bool link;
        const char* shown;
        std::size_t begin, end;
        std::optional<std::uint32_t> color;
        bool underline;
        std::optional<int> size;
        std::optional<std::string> commands;
    };
    // Offsets are characters, not UTF-8 bytes: "Füße " takes 7 bytes but counts as 5, so the link
    // in that row spans 5 to 8. A fractional size loses its fraction, 24.9 giving 24. Where link
    // is false, the columns after it are not compared.
    const Case cases[] = {
        {"Read <a color=0xFF9715 underline=1 onPress=[goto=privacy;]>our rules</a> now", true,
         "Read our rules now", 5, 14, 0xFF9715, true, std::nullopt, "goto=privacy;"},
        // The "#" form is no number, so it gives no colour.
        {"<a color=#FF9715>x</a>", true, "x", 0, 1, std::nullopt, false, std::nullopt, std::nullopt},
        {"<a textSize=24.9 underline=0>big</a>!", true, "big!", 0, 3, std::nullopt, false, 24, std::nullopt},
        {"<a textSize=>x</a>", true, "x", 0, 1, std::nullopt, false, std::nullopt, std::nullopt},
        // Keys are found anywhere in the text, and only the first link is handled.
        {"color=0x00FF00 <a>a</a> <a>b</a>", true, "color=0x00FF00 a <a>b</a>", 15, 16, 0x00FF00, false,
         std::nullopt, std::nullopt},
        {"Füße <a>süß</a>", true, "Füße süß", 5, 8, std::nullopt, false, std::nullopt, std::nullopt},
        {"<a onPress=[goto=p2;", false, "", 0, 0, std::nullopt, false, std::nullopt, std::nullopt},
        {"<a>never closed", false, "", 0, 0, std::nullopt, false, std::nullopt, std::nullopt},
        {"plain text", false, "", 0, 0, std::nullopt, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto link = KelText::parseLink(c.text);
        // A mismatch ends the test here, and rows that rightly have no link are skipped on the
        // next line, so the checks below dereference link only when it holds a value.
        ASSERT_EQ(link.has_value(), c.link) << c.text;
        if (!link) continue;
        EXPECT_EQ(link->shown, c.shown) << c.text;
        EXPECT_EQ(link->begin, c.begin) << c.text;
        EXPECT_EQ(link->end, c.end) << c.text;
        EXPECT_EQ(link->color, c.color) << c.text;
        EXPECT_EQ(link->underline, c.underline) << c.text;
        EXPECT_EQ(link->size, c.size) << c.text;
        EXPECT_EQ(link->commands, c.commands) << c.text;
    }
}

class PopupElementsTest : public PopupHarness {
protected:
    // The elements land in popup p, which is on display once parse returns. The empty popup named
    // other gives a test somewhere to go when p has to be closed. Calling show again builds new
    // elements, so pointers from an earlier el() must be fetched anew.
    void show(const std::string& elements) { ctrl->parse("popup_group:{p:{" + elements + "} other:{}}"); }
};

TEST_F(PopupElementsTest, LinkIsStyledAndPressable) {
    show(
        "txt_a:{text:'Read <a color=0xFF9715 underline=1 onPress=[goto=privacy;]>our rules</a> now', "
        "textSize:'30'}");
    auto txt = el<KelText>("txt_a");
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->tf->text(), "Read our rules now");
    // Characters 5 up to 14 are the link. Colour and underline come from its tag, while the size
    // of 30 comes from the element's own textSize entry, which stands after the text in the script
    // and still has to reach the link.
    const TextFormat link = txt->tf->getTextFormat(5, 14);
    EXPECT_EQ(link.color, 0xFF9715u);
    EXPECT_EQ(link.underline, true);
    EXPECT_EQ(link.size, 30);
    EXPECT_EQ(txt->tf->getTextFormat(0, 4).underline, false);
    // The edge checks below compare x positions of two characters, which give the link's width
    // only while the whole text sits on one line.
    EXPECT_EQ(txt->tf->numLines(), 1);

    ASSERT_TRUE(txt->btn);
    EXPECT_EQ(txt->btn->parent(), txt.get());
    // The press area is the topmost child and has alpha 0, so it hides nothing of the text yet
    // still takes the tap below.
    EXPECT_EQ(txt->getChildIndex(txt->btn.get()), txt->numChildren() - 1);
    EXPECT_EQ(txt->btn->alpha(), 0);
    const Rect area = txt->btn->getBounds(txt.get());
    EXPECT_NEAR(area.x, txt->tf->getCharBoundaries(5)->x, 0.5);
    // Character 14 is the space after the link, so its left edge is where the link ends.
    EXPECT_NEAR(area.right(), txt->tf->getCharBoundaries(14)->x, 0.5);
    tap(*txt->btn);
    EXPECT_EQ(host.privacyShown, 1);
    // A press on the plain text next to the link does nothing.
    const auto plain = txt->tf->getCharBoundaries(1);
    // Character 1 is the "e" of "Read", well left of the link. Its middle is converted because the
    // harness taps in stage coordinates, while character boundaries are local to the text field.
    const Point p = txt->tf->localToGlobal({plain->x + plain->width / 2, plain->y + plain->height / 2});
    h.tap(p.x, p.y);
    EXPECT_EQ(host.privacyShown, 1);

    // A style set after the text restyles the whole text, the link included.
    ctrl->parseCmdList("txt_a.color=str_0x112233;");
    EXPECT_EQ(txt->tf->getTextFormat(5, 14).color, 0x112233u);
    // The command set nothing but the colour, so the underline from the tag has to survive the
    // restyling.
    EXPECT_EQ(txt->tf->getTextFormat(5, 14).underline, true);
    // A later text without a link leaves no press area behind.
    ctrl->parseCmdList("txt_a.text=str_Plain;");
    // The button object itself must outlive the change, since it is dereferenced here; what has to
    // go is its place under the text.
    EXPECT_NE(txt->btn->parent(), txt.get());
}

// "Rules: here" has 11 characters and the link covers 7 to 10. Its exclusive end, 11, has no
// character whose left edge could close the press area, so the right edge of character 10 has to
// serve instead.
TEST_F(PopupElementsTest, ALinkThatEndsTheTextIsPressableToItsLastCharacter) {
    show("txt_a:{textSize:'30', text:'Rules: <a onPress=[goto=privacy;]>here</a>'}");
    auto txt = el<KelText>("txt_a");
    ASSERT_TRUE(txt && txt->btn);
    const Rect area = txt->btn->getBounds(txt.get());
    EXPECT_NEAR(area.x, txt->tf->getCharBoundaries(7)->x, 0.5);
    EXPECT_NEAR(area.right(), txt->tf->getCharBoundaries(10)->right(), 0.5);
    EXPECT_GT(area.height, 0);
    tap(*txt->btn);
    EXPECT_EQ(host.privacyShown, 1);
}

TEST_F(PopupElementsTest, HashColoursTintPicturesButNotTexts) {
    show(
        "txt_a:{color:'#FF9715', text:'x'} txt_b:{color:'0xFF9715', text:'x'} pic_a:{defPic:'BmpBgHoney', "
        "color:'#FF9715'}");
    // The "#" form leaves the text's format without a colour, yet the entry still reads back below
    // exactly as the script wrote it.
    EXPECT_FALSE(el<KelText>("txt_a")->format().color);
    EXPECT_EQ(el<KelText>("txt_b")->tf->getTextFormat().color, 0xFF9715u);
    EXPECT_EQ(read("txt_a.color"), "#FF9715");
    // The tint is each channel divided by 255 and kept to two decimals: 0xFF gives 1, 0x97 is 151
    // / 255 = 0.59, and 0x15 is 21 / 255 = 0.08.
    const ColorTransform& tint = el<KelPicture>("pic_a")->colorTransform();
    EXPECT_DOUBLE_EQ(tint.redMultiplier, 1);
    EXPECT_DOUBLE_EQ(tint.greenMultiplier, 0.59);
    EXPECT_DOUBLE_EQ(tint.blueMultiplier, 0.08);
}

TEST_F(PopupElementsTest, PicturesKeepTheirSizeAndShareBitmaps) {
    show(
        "pic_a:{width:'200', defPic:'BmpBgHoney'} pic_b:{defPic:'BmpBgHoney', scale:'0.5'} "
        "pic_c:{defPic:'nope'}");
    auto a = el<KelPicture>("pic_a");
    EXPECT_DOUBLE_EQ(a->bmp->width(), 200);
    // These compare pointers, not pixels: two elements with the same picture name, and the picture
    // store itself, must hold one and the same bitmap.
    EXPECT_EQ(a->bmp->bitmapData(), el<KelPicture>("pic_b")->bmp->bitmapData());
    EXPECT_EQ(a->bmp->bitmapData(), KelPicBase::INS().getPic("BmpBgHoney"));
    EXPECT_DOUBLE_EQ(el<KelPicture>("pic_b")->scaleX(), 0.5);
    // An unknown picture name is no failure: the element exists, has no bitmap and reads a width
    // of 0.
    EXPECT_FALSE(el<KelPicture>("pic_c")->bmp->bitmapData());
    EXPECT_EQ(read("pic_c.width"), "0");
    ctrl->parseCmdList("pic_a.defPic=str_BmpBgDark;");
    // The width of 200 belongs to the element, so it has to be applied again to the new bitmap
    // whatever that bitmap's natural width is.
    EXPECT_DOUBLE_EQ(a->bmp->width(), 200);
    for (const char* name : {"BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp", "BmpFlagDown"}) {
        EXPECT_TRUE(KelPicBase::INS().getPic(name)) << name;
    }
}

TEST_F(PopupElementsTest, VectorsAreNewDrawingsEachTime) {
    show(
        "vec_a:{height:'300', defPic:'VecBgHoney'} vec_b:{defPic:'VecBgHoney'} vec_c:{defPic:'Other', "
        "width:'50'}");
    auto a = el<KelVector>("vec_a");
    ASSERT_TRUE(a->mc);
    // Unlike bitmaps, a drawing is a display object with a single parent, so two elements of the
    // same picture name each need their own.
    EXPECT_NE(a->mc, el<KelVector>("vec_b")->mc);
    EXPECT_DOUBLE_EQ(a->mc->height(), 300);
    EXPECT_FALSE(el<KelVector>("vec_c")->mc);
    // The width of 50 has nothing to act on while there is no drawing, so it reads as 0. It must
    // be remembered all the same, because the drawing loaded by the next command comes out 50
    // wide.
    EXPECT_EQ(read("vec_c.width"), "0");
    ctrl->parseCmdList("vec_c.defPic=str_VecBgBlue;");
    EXPECT_DOUBLE_EQ(el<KelVector>("vec_c")->mc->width(), 50);
    ctrl->parseCmdList("vec_a.defPic=str_none;");
    // An unknown name given later takes the present drawing away, both the pointer and the child
    // on the display.
    EXPECT_FALSE(a->mc);
    EXPECT_EQ(a->numChildren(), 0);
}

TEST_F(PopupElementsTest, ButtonDefaultsAndLabelPlacement) {
    show("btn_a:{} btn_b:{textSize:'36', textColor:'0xFFFFFF', color:'#808080'} btn_c:{textSize:'20'}");
    auto a = el<KelButton>("btn_a");
    // The label is measured against the background, so the expected positions are computed from
    // its actual size. A width of 0 would make them meaningless, hence the ASSERT.
    const double bgW = a->bg->width(), bgH = a->bg->height();
    ASSERT_GT(bgW, 0);
    EXPECT_EQ(a->txt->text(), "Accept");
    EXPECT_EQ(a->txt->format().size, 36);
    EXPECT_EQ(a->txt->format().color, 0u);
    EXPECT_EQ(a->txt->format().align, TextAlign::Center);
    EXPECT_DOUBLE_EQ(a->txt->tf->boxWidth(), 0.9 * bgW);
    // The label's box is the text size plus 10: 36 gives 46 here, and 20 gives 30 for btn_c.
    EXPECT_DOUBLE_EQ(a->txt->tf->boxHeight(), 46);
    EXPECT_DOUBLE_EQ(a->txt->x(), (bgW - 0.9 * bgW) / 2);
    EXPECT_DOUBLE_EQ(a->txt->y(), (bgH - 46) / 2);
    auto b = el<KelButton>("btn_b");
    // Setting textSize in the script moves the label to 3 + (bgH - box - 10) / 2, even when the
    // size equals the default. With a box of 46 that is (bgH - 46) / 2 - 2, so btn_b sits 2 units
    // above btn_a, which keeps the plain centred position.
    EXPECT_DOUBLE_EQ(b->txt->y(), a->txt->y() - 2);
    EXPECT_EQ(b->txt->tf->getTextFormat().color, 0xFFFFFFu);
    // 0x80 is 128 / 255, which comes to 0.5 at two decimals.
    EXPECT_DOUBLE_EQ(b->bg->colorTransform().redMultiplier, 0.5);
    auto c = el<KelButton>("btn_c");
    EXPECT_DOUBLE_EQ(c->txt->tf->boxHeight(), 30);
    EXPECT_DOUBLE_EQ(c->txt->y(), 3 + (bgH - 30 - 10) / 2);
    // Paths reach the parts: the background's picture, the label's size.
    ctrl->parseCmdList("btn_c.bg.defPic=str_BmpBgDark; btn_c.txt.textSize=22;");
    EXPECT_EQ(c->bg->bmp->bitmapData(), KelPicBase::INS().getPic("BmpBgDark"));
    EXPECT_EQ(c->txt->format().size, 22);
}

// Sizes far outside what a popup can show (a server's typo or a hostile script) are kept to the
// range a text can use, for the element itself, its link and a button's label, set by a
// parameter or by a command, so the label's box stays a number.
TEST_F(PopupElementsTest, TextSizesFromTheScriptStayInTheirRange) {
    struct Case {
        const char* size;
        int expected;
    };
    const Case cases[] = {{"2147483647", KelText::kMaxTextSize},
                          {"1e308", KelText::kMaxTextSize},
                          {"-2147483648", 1},
                          {"-1e308", 1},
                          {"0", 1},
                          {"28", 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string size = c.size;
        // One size goes in by three routes: the button's parameter, the text's parameter and the
        // link's tag. btn_b starts without a size so that the command further down is what sets
        // it.
        show("btn_a:{textSize:'" + size + "'} txt_a:{textSize:'" + size + "', text:'<a textSize=" + size +
             ">x</a>'} btn_b:{}");
        auto a = el<KelButton>("btn_a");
        EXPECT_EQ(a->txt->format().size, c.expected);
        EXPECT_DOUBLE_EQ(a->txt->tf->boxHeight(), c.expected + a->adt);
        // A box height that overflowed would spread into the centring sum and leave the label at a
        // position that is no number.
        EXPECT_TRUE(std::isfinite(a->txt->y()));
        EXPECT_EQ(el<KelText>("txt_a")->format().size, c.expected);
        // A link's size is the run of digits after "textSize=".
        if (size.find_first_not_of("0123456789") == std::string::npos) {
            // The digit test above lets through 2147483647, 0 and 28; the signed and exponent
            // forms are no plain run of digits. The dereference relies on the tag being well
            // formed for these sizes.
            EXPECT_EQ(KelText::parseLink("<a textSize=" + size + ">x</a>")->size, c.expected);
        }
        ctrl->parseCmdList("btn_b.textSize=" + size + ";");
        EXPECT_EQ(el<KelButton>("btn_b")->txt->format().size, c.expected);
        // A script reads back the size after it was brought into range, not the number it sent.
        EXPECT_EQ(read("btn_b.textSize"), std::to_string(c.expected));
    }
}

TEST_F(PopupElementsTest, APressOnAButtonRunsItsCommandsOnce) {
    show("btn_a:{text:'Go', onPress:'tr=str_pressed;'}");
    auto a = el<KelButton>("btn_a");
    // Building the popup may already have written to the log, so the count below starts from this
    // position and covers the press alone.
    const std::size_t before = h.log().lines().size();
    // The tap lands on the label, not on the background, and still has to count as a press on the
    // button.
    tap(*a->txt);
    EXPECT_TRUE(a->clicked);
    const auto& lines = h.log().lines();
    EXPECT_EQ(std::count(lines.begin() + static_cast<long>(before), lines.end(), "\tstr_pressed = pressed"),
              1);
    EXPECT_EQ(read("btn_a.clicked"), "true");
    // The flag stays set after the press until a script clears it.
    ctrl->parseCmdList("btn_a.clicked=false;");
    EXPECT_FALSE(a->clicked);
}

TEST_F(PopupElementsTest, ScrollerStepsByArrowsAndDrags) {
    show("scroll_a:{x:'-140', y:'-150'}");
    auto s = el<KelScroll>("scroll_a");
    ASSERT_TRUE(s->mc);
    auto txt = s->mc->getChild<TextField>("txt");
    // 2025 minus the default adult age of 18 is 2007. Until the user moves the list, dashes stand
    // between 2007 and 2008 in place of a chosen year.
    EXPECT_EQ(txt->text(), "2007\n---\n2008\n");
    auto up = s->mc->getChildByName("btnUp");
    auto down = s->mc->getChildByName("btnDown");
    tap(*up);
    // The first step up from the dashes chooses 2007 itself, giving an age of 2025 - 2007 = 18;
    // the second tap then moves on to 2006.
    EXPECT_EQ(txt->text(), "2006\n2007\n2008\n");
    EXPECT_EQ(read("scroll_a.userAge"), "18");
    EXPECT_EQ(read("scroll_a.yearMoved"), "true");
    tap(*up);
    EXPECT_EQ(read("scroll_a.yearUser"), "2006");
    for (int i = 0; i < 25; ++i) tap(*down);
    // 25 steps from 2006 would reach 2031, but the list stops at the current year, 2025, and
    // leaves the row below it empty.
    EXPECT_EQ(read("scroll_a.yearUser"), "2025");
    EXPECT_EQ(txt->text(), "2024\n2025\n\n");

    ctrl->parseCmdList("scroll_a.ageAdult=30;");
    // A new adult age starts the list again with dashes, now around 2025 - 30 = 1995, and drops
    // the year chosen before.
    EXPECT_EQ(txt->text(), "1995\n---\n1996\n");
    // A finger held 30 units above where it went down gives one step up on the first frame.
    const Point centre = h.centreOf(*txt);
    h.pointerDown(centre.x, centre.y);
    h.pointerMove(centre.x, centre.y - 30);
    h.advanceFrames(3);
    h.pointerUp(centre.x, centre.y - 30);
    // As with the arrows, the first step from the dashes lands on 1995. Three frames pass while
    // the finger is held, yet they give one step, so holding still does not run through the years.
    EXPECT_EQ(read("scroll_a.yearUser"), "1995");
    EXPECT_EQ(txt->text(), "1994\n1995\n1996\n");
    h.pointerDown(centre.x, centre.y);
    h.pointerMove(centre.x, centre.y - 30);
    h.advanceFrames(3);
    h.pointerUp(centre.x, centre.y - 30);
    // A second drag goes one year further, which shows that the release ended the first one and
    // that the next press measures from its own starting point.
    EXPECT_EQ(read("scroll_a.yearUser"), "1994");
}

TEST_F(PopupElementsTest, ScrollerDraggedFarOffAnyScreenStepsOnceAndGoesOn) {
    show("scroll_a:{}");
    auto s = el<KelScroll>("scroll_a");
    const Point centre = h.centreOf(*s->mc->getChild<TextField>("txt"));
    const std::string before = read("scroll_a.yearUser");
    // The values cover a huge distance either way and one that is no number. The release after
    // each keeps the drags apart, so that every one starts afresh from the centre.
    for (double far : {1e308, -1e308, std::nan("")}) {
        h.pointerDown(centre.x, centre.y);
        h.pointerMove(centre.x, far);
        h.advanceFrames(2);
        h.pointerUp(centre.x, far);
    }
    EXPECT_NE(read("scroll_a.yearUser"), before) << "a drag off the screen still scrolls";
    h.pointerDown(centre.x, centre.y);
    h.pointerMove(centre.x, centre.y - 30);
    h.advanceFrames(1);
    h.pointerUp(centre.x, centre.y - 30);
    EXPECT_EQ(read("scroll_a.yearMoved"), "true");
}

TEST_F(PopupElementsTest, ScrollerLetsGoOfItsHandlersWhenDisposed) {
    show("scroll_a:{}");
    auto s = el<KelScroll>("scroll_a");
    // Both handlers are confirmed as present first, so that their absence further down proves they
    // were removed.
    EXPECT_TRUE(DisplayObject::isBroadcastListener(s.get(), Event::ENTER_FRAME));
    EXPECT_TRUE(h.stage().hasEventListener(MouseEvent::MOUSE_UP));
    ctrl->gotoPopup("other");
    // The test still holds the scroller through s, so its destructor has not run: leaving the
    // popup must itself have removed the handlers.
    EXPECT_FALSE(DisplayObject::isBroadcastListener(s.get(), Event::ENTER_FRAME));
    EXPECT_FALSE(h.stage().hasEventListener(MouseEvent::MOUSE_UP));
    EXPECT_FALSE(s->mc->getChildByName("btnUp")->hasEventListener(MouseEvent::MOUSE_DOWN));

    // A scroller whose name a later entry took over is never disposed; once gone with its
    // popup it must not leave its release handler on the stage.
    show("scroll_a:{} scroll_a:{}");
    ctrl->gotoPopup("other");
    EXPECT_FALSE(h.stage().hasEventListener(MouseEvent::MOUSE_UP));
    // A tap at the centre of the stage, after the scrollers' popup is gone, must not reach a
    // handler of theirs.
    h.tap(640, 384);
}

TEST_F(PopupElementsTest, ParentalGateTakesAnswersByPress) {
    show("prtask_a:{x:'-380', y:'-160'}");
    auto gate = el<KelParentsTask>("prtask_a");
    auto wrong = gate->mc->getChildByName("txt_wrong");
    auto task = gate->mc->getChild<TextField>("txt_task");
    auto marker = gate->mc->getChild<TextField>("txt_X");
    EXPECT_FALSE(wrong->visible());
    EXPECT_EQ(task->text(), gate->quiz().task());
    // The task text sits 35 units above the marker in the default version and 70 above it in
    // version 2, checked further down.
    EXPECT_DOUBLE_EQ(task->y(), marker->y() - 35);
    // The task text is no answer button, so a tap on it leaves the state at -1, which stands for
    // no answer yet.
    tap(*task);
    EXPECT_EQ(read("prtask_a.state"), "-1");

    auto bad = gateButton(*gate, false);
    ASSERT_TRUE(bad);
    tap(*bad);
    // State 2 follows the first wrong answer, which also raises errorK to 1 and shows the wrong
    // clip.
    EXPECT_EQ(read("prtask_a.state"), "2");
    EXPECT_EQ(read("prtask_a.errorK"), "1");
    EXPECT_TRUE(wrong->visible());

    ctrl->parseCmdList("prtask_a.version=2;");
    EXPECT_EQ(marker->text(), "X=?");
    EXPECT_DOUBLE_EQ(task->y(), marker->y() - 70);
    // Changing the version alters the layout but must keep the count of wrong answers.
    EXPECT_EQ(read("prtask_a.errorK"), "1");
    // The button is looked up after the version change because gateButton compares the labels with
    // the quiz's current result.
    tap(*gateButton(*gate, true));
    EXPECT_EQ(read("prtask_a.state"), "1");
    tap(*gateButton(*gate, false));
    // The second wrong answer gives 3 where the first gave 2, even with a right answer in between.
    EXPECT_EQ(read("prtask_a.state"), "3");
    EXPECT_EQ(read("prtask_a.result"), std::to_string(gate->quiz().result));
}

TEST_F(PopupElementsTest, KeypadEntersUpToTwoDigits) {
    show("agebtns9_a:{x:'-270', y:'-140'}");
    auto pad = el<KelAge9Btn>("agebtns9_a");
    ASSERT_TRUE(pad->mc);
    auto display = pad->mc->getChild<TextField>("txt_age");
    const auto key = [&](const char* name) { tap(*pad->mc->getChildByName(name)); };
    EXPECT_EQ(pad->mc->getChild<DisplayObjectContainer>("bb")->getChild<TextField>("txt")->text(), "\u2190");
    EXPECT_EQ(pad->mc->getChild<DisplayObjectContainer>("b7")->getChild<TextField>("txt")->text(), "7");
    // Deleting from an empty entry must do nothing.
    key("bb");
    EXPECT_EQ(display->text(), "");
    for (const char* k : {"b1", "b2", "b3"}) key(k);
    // The entry holds two digits at most, so the third key, 3, is ignored and 12 stays.
    EXPECT_EQ(display->text(), "12");
    EXPECT_EQ(display->textColor(), 0xCBCBCBu);
    EXPECT_EQ(read("agebtns9_a.userAge"), "12");
    EXPECT_EQ(read("agebtns9_a.correctValue"), "1");
    key("bb");
    key("bb");
    key("b0");
    EXPECT_EQ(display->text(), "0");
    // An entry of 0 is displayed but not accepted: the text turns red and correctValue is 0,
    // whereas 12 was grey with correctValue 1.
    EXPECT_EQ(display->textColor(), 0xFF0000u);
    EXPECT_EQ(read("agebtns9_a.correctValue"), "0");
    ctrl->parseCmdList("agebtns9_a.ageAdult=21;");
    EXPECT_EQ(pad->ageAdult(), 21);
    EXPECT_EQ(pad->lastYear(), 2025);
    // A new adult age must not clear what the user has typed.
    EXPECT_EQ(display->text(), "0");
}

TEST_F(PopupElementsTest, ButtonRowChoosesWholeAges) {
    show("agebtns20_a:{x:'-440', y:'-140'}");
    auto row = el<KelAge20Btn>("agebtns20_a");
    auto display = row->mc->getChild<TextField>("txt_age");
    const auto label = [&](int n) {
        return row->mc->getChild<DisplayObjectContainer>(ConsentClips::buttonName(n))
            ->getChild<TextField>("txt")
            ->text();
    };
    // Button n carries the age 19 - n, so b5 stands for 14 and b19 for 0. b1 differs in its label,
    // "18+", though it still gives a userAge of 18.
    EXPECT_EQ(label(0), "19");
    EXPECT_EQ(label(1), "18+");
    EXPECT_EQ(label(19), "0");
    tap(*row->mc->getChildByName("b1"));
    EXPECT_EQ(display->text(), "18+");
    EXPECT_EQ(read("agebtns20_a.userAge"), "18");
    // The entry's light grey reads on a dark display.
    const auto picture = Screenshot::capture(h.stage());
    const Rect box = display->globalBounds();
    const auto channelsAtMost = [&](int x, int y, std::uint32_t most) {
        // The shifts pick out red, green and blue and leave alpha aside. The lambda holds when
        // none of the three exceeds the limit, so its negation means at least one does.
        const std::uint32_t c = picture->getPixel32(x, y);
        return ((c >> 16) & 0xFF) <= most && ((c >> 8) & 0xFF) <= most && (c & 0xFF) <= most;
    };
    // This samples a point near the left edge at mid height, which has to show the dark
    // background.
    EXPECT_TRUE(channelsAtMost(static_cast<int>(box.x) + 14, static_cast<int>(box.y + box.height / 2), 0x60));
    int light = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x) {
            if (!channelsAtMost(x, y, 0xB0)) ++light;
        }
    }
    // Over 100 bright pixels inside the box show that the text is really drawn, not just set.
    EXPECT_GT(light, 100);
    tap(*row->mc->getChildByName("b5"));
    EXPECT_EQ(display->text(), "14");
    tap(*row->mc->getChildByName("bb"));
    // One press of the delete key empties the two-digit entry, and an empty entry counts as not
    // correct.
    EXPECT_EQ(display->text(), "");
    EXPECT_EQ(read("agebtns20_a.correctValue"), "0");
}

TEST_F(PopupElementsTest, FrameStepsReachDrawnClips) {
    auto clip = std::make_shared<MovieClip>();
    clip->setTotalFrames(3);
    clip->addFrameLabel("wrong", 2);
    clip->setName("anim");
    show("ctrl_a:{}");
    auto a = el<KelEf>("ctrl_a");
    a->addChild(clip);
    struct Case {
        const char* path;
        PopupValue value;
        bool ok;
        int frame;
        bool playing;
    };
    // The rows run in order on one clip, so a refused step must leave the frame and playing state
    // of the row before. After frame 1 is set and stopped, frame 4 of 3, an unknown label and an
    // unknown child each leave it there. frameS stops at the frame, frameP plays on from it.
    const Case cases[] = {
        {"anim.frameS", PopupValue::text("3"), true, 3, false},
        {"anim.frameP", PopupValue::text("wrong"), true, 2, true},
        {"anim.frameS", PopupValue::number(1), true, 1, false},
        {"anim.frameS", PopupValue::text("4"), false, 1, false},
        {"anim.frameS", PopupValue::text("nolabel"), false, 1, false},
        {"nothing.frameS", PopupValue::text("2"), false, 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PropertyPath::set(a->script(), c.path, c.value), c.ok)
            << c.path << " " << c.value.textForm();
        EXPECT_EQ(clip->currentFrame(), c.frame) << c.path << " " << c.value.textForm();
        EXPECT_EQ(clip->isPlaying(), c.playing) << c.path << " " << c.value.textForm();
    }
    // Plain children are scriptable by their display properties.
    EXPECT_TRUE(PropertyPath::set(a->script(), "anim.alpha", PopupValue::text("0.5")));
    EXPECT_DOUBLE_EQ(clip->alpha(), 0.5);
}

TEST_F(PopupElementsTest, StageLayersTheShadeUnderThePopupAboveTheGame) {
    auto game = std::make_shared<Sprite>();
    // The game is added after the stage and so lies above it at first; showing the popup must move
    // the stage to the top.
    root->addChild(game);
    EXPECT_EQ(stage->btnMainConsent->scaleX(), 0);
    show("txt_a:{text:'Hi'}");
    EXPECT_EQ(root->getChildIndex(stage.get()), root->numChildren() - 1);
    ASSERT_EQ(stage->numChildren(), 2);
    EXPECT_EQ(stage->getChildAt(0), stage->cover);
    EXPECT_EQ(stage->getChildAt(1), stage->curPopUp);
    EXPECT_EQ(stage->curPopUp->getChildByName("txt_a"), el<KelText>("txt_a"));
    ctrl->parseCmdList("goto=game;");
    // Going to the game removes the shade and empties the popup, but the popup's container stays
    // for the next one.
    EXPECT_EQ(stage->numChildren(), 1);
    EXPECT_EQ(stage->curPopUp->numChildren(), 0);
    // The main buttons work in every state once made.
    tap(*stage->btnMainPrivacy);
    EXPECT_EQ(host.privacyShown, 0);  // not on the display yet
    root->addChild(stage->btnMainPrivacy);
    stage->btnMainPrivacy->setPosition(60, 60);
    tap(*stage->btnMainPrivacy);
    EXPECT_EQ(host.privacyShown, 1);
}

}  // namespace
}  // namespace tov
