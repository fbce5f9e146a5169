/*
 * Drives a CtrlEU with popup scripts and command texts against a fake host and stage, then checks
 * what was stored, built, closed and logged. The path under test starts at parse(), which applies
 * the top-level pairs and then shows the first popup; the onStart, onPress and onEf texts of its
 * elements feed the same command runner as parseCmdList(), and a goto there replaces the popup or
 * ends the flow. Host, stage and log belong to the fixture, so their counters and stored values
 * carry over when a test builds a second controller. Expected log lines are compared literally,
 * tabs included.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "privacy/CommandText.h"
#include "privacy/CtrlEU.h"
#include "privacy/PopupSyntax.h"
#include "tests/privacy/PopupFakes.h"

namespace tov {
namespace {

using testing::FakeElement;
using testing::FakeHost;
using testing::FakeStage;

// The first entry, p1, is the popup a parse shows. p2 is reached through btn_c, and
// popup_parents_flag is what the settings button opens after the flow has ended. The group
// therefore holds three entries, and int_seen tells whether the onStart text ran.
const std::string kScript =
    "btnMainConsent.scaleX:'1', onStart:' int_seen=1;' popup_group:{"
    " p1:{ txt_a:{text:'A', x:'10'}, txt_b:{text:'B'}, btn_c:{onPress:'goto=p2;'} }"
    " p2:{ txt_d:{text:'D'} }"
    " popup_parents_flag:{ prtask_gate:{} }"
    "}";

class CtrlEUTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setEchoToStderr(false); }

    // The new controller is constructed before the assignment destroys the old one, and both use
    // the same host and stage. A reference returned by an earlier call dangles afterwards.
    CtrlEU& make(bool loadPrev = true) {
        ctrl = std::make_unique<CtrlEU>(host, stage, loadPrev);
        return *ctrl;
    }
    // A controller with kScript parsed and its first popup shown.
    CtrlEU& shown() {
        make().parse(kScript);
        return *ctrl;
    }
    // The static cast relies on the stage having made the element as a FakeElement. An
    // unregistered name gives a null pointer, so a test that doubts the element must check before
    // it dereferences.
    std::shared_ptr<FakeElement> el(const std::string& name) const {
        return std::static_pointer_cast<FakeElement>(ctrl->element(name));
    }
    // A name that was not set reads as "null" here, so expectations can compare plain text.
    std::string val(const std::string& name) const { return ctrl->getVal(name).textForm(); }

    // Members are destroyed in reverse order: ctrl goes first, while the host, stage and log it
    // works with still exist.
    LogCapture log;
    FakeHost host;
    std::shared_ptr<FakeStage> stage = std::make_shared<FakeStage>();
    std::unique_ptr<CtrlEU> ctrl;
};

TEST_F(CtrlEUTest, BuiltInScriptEndsTheFlowWithTheFallbackValues) {
    // Two top-level pairs; the onStart text cuts into eight pieces, each after a blank.
    const auto pairs = PopupSyntax::parseParams(CtrlEU::kBuiltInScript);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], (PopupSyntax::Entry{"btnMainConsent.scaleX", "0"}));
    EXPECT_EQ(pairs[1].name, "onStart");
    const auto pieces = CommandText::cut(pairs[1].body);
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->size(), 8u);
    for (std::string_view piece : *pieces) EXPECT_EQ(piece.front(), ' ') << piece;
    EXPECT_EQ(pieces->back(), " goto=game;");

    // A size other than 1 makes the scaling visible, and a button scale of 1 beforehand shows that
    // the script's 0 was really applied.
    host.size = 1.19;
    stage->consentButton->scaleX = 1;
    CtrlEU& c = make();
    c.parse(c.defaultSettingsData);

    EXPECT_EQ(host.storedScript, CtrlEU::kBuiltInScript);
    EXPECT_EQ(stage->consentButton->scaleX, 0);
    // Names set to nothing stay in the table as entries. int_callback is 0 rather than 1 because
    // goto=game fills it in just when it is not set yet.
    const PopupValueTable::Entries expected = {
        {"int_callback", PopupValue::whole(0)},
        {"int_iba", PopupValue::whole(1)},
        {"int_age", PopupValue()},
        {"str_country", PopupValue()},
        {"int_agree", PopupValue()},
        {"int_coppa", PopupValue::whole(0)},
        {"int_parental_check", PopupValue::whole(0)},
    };
    EXPECT_EQ(c.dicVal.entries(), expected);
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.storedLevel, expected);
    EXPECT_EQ(host.formsClosed, 1);
    EXPECT_TRUE(c.isParsed());
    EXPECT_FALSE(c.isFramePassRunning());
    EXPECT_FALSE(stage->coverShown);
    EXPECT_TRUE(stage->made.empty());
    EXPECT_TRUE(c.popupGroup().empty());
    // Three lines, matching the three entries above that hold nothing.
    EXPECT_EQ(log.lines(), std::vector<std::string>(3, "\t[SET NULL]: 2222222"));
    // Fitted: the vertical scale grows by the popup size, the horizontal one undoes the stretch.
    EXPECT_DOUBLE_EQ(stage->box->scaleY, 1.19);
    EXPECT_DOUBLE_EQ(stage->box->scaleX, 1.19 * c.aspectStageWH / host.aspect);
}

TEST_F(CtrlEUTest, CommandListsRunOnlyTheirClosedPieces) {
    struct Case {
        const char* commands;
        std::vector<std::string> set;
    };
    // A command counts once its ";" is reached: in "int_a=1; int_b=2" the second has none and is
    // dropped. A "[" block that is not closed is dropped whole, while a closed one runs even
    // without a ";" after the "]". Text other than an if before the "[", as in the last row, does
    // not keep the block from running.
    const Case cases[] = {
        {"int_a=1; int_b=2", {"int_a"}},
        {"int_a=1; int_b=2; int_c=3", {"int_a", "int_b"}},
        {"int_a=1; int_b=2; int_c=3;", {"int_a", "int_b", "int_c"}},
        {"int_a=1;int_b=2;", {"int_a", "int_b"}},
        {"int_a=1", {}},
        {"int_a=1;;int_b=2;", {"int_a", "int_b"}},
        // The "[" right after a ";" is not seen: its piece ends at the next ";" unclosed.
        {"int_a=1;[int_b=2;] int_c=3;", {"int_a", "int_c"}},
        {"int_a=1; if(int_x>=1)[int_b=2;", {}},
        {"if(int_x==null)[int_a=1; int_b=1;]; int_c=1;", {"int_a", "int_b", "int_c"}},
        {"if(int_x==null)[int_a=1;]", {"int_a"}},
        {"x[int_a=1;];", {"int_a"}},
    };
    for (const auto& c : cases) {
        make().parseCmdList(c.commands);
        std::vector<std::string> set;
        // The table starts empty for each row, so the names in it are those of the commands that
        // ran.
        for (const auto& [name, value] : ctrl->dicVal.entries()) set.push_back(name);
        EXPECT_EQ(set, c.set) << c.commands;
    }
}

TEST_F(CtrlEUTest, GotoGameWithoutItsSemicolonRunsNothing) {
    // Without the closing ";" the goto is an unfinished piece, so the form stays open; the second
    // text differs in having it, and its leading blank does no harm.
    make().parseCmdList("goto=game");
    EXPECT_EQ(host.formsClosed, 0);
    ctrl->parseCmdList(" goto=game;");
    EXPECT_EQ(host.formsClosed, 1);
}

TEST_F(CtrlEUTest, ConditionsCompareTextFormsOrNumbers) {
    struct Case {
        const char* setup;
        const char* condition;
        bool holds;
    };
    // Equality works on unset names too: two of them are equal, and one equals null. Ordering
    // against an unset name is false in both directions, so a missing age is neither >=13 nor <13.
    // "1a" and "1b" both read as NaN and match by text form, yet "1a<2" is false. bol_ok=str_false
    // counts as true because a non-empty text converts to true.
    const Case cases[] = {
        {"int_age=13;", "int_age>=13", true},
        {"int_age=12;", "int_age>=13", false},
        {"", "int_age>=13", false},
        {"", "int_age<13", false},
        {"", "int_agree==null", true},
        {"int_agree=1;", "int_agree==null", false},
        {"int_agree=1;", "int_agree!=null", true},
        {"", "int_a==int_b", true},
        {"bol_ok=1;", "bol_ok==true", true},
        {"bol_ok=0;", "bol_ok==true", false},
        {"bol_ok=str_false;", "bol_ok==true", true},
        {"num_r=0.5;", "num_r==.5", true},
        {"num_r=0.5;", "num_r<=0.5", true},
        {"int_age=20;", "int_age>int_min", false},
        {"int_age=20; int_min=18;", "int_age>int_min", true},
        {"int_age=20; int_min=18;", "int_age<int_min", false},
        {"", "str_de==str_de", true},
        {"", "1a==1b", true},
        {"", "1a<2", false},
        {"", "int_age", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        make();
        ctrl->parseCmdList(std::string(c.setup) + " int_seen=1;");
        // int_hit sits inside the block and int_after behind it, so a false condition must skip
        // its block and nothing more. For "int_age=13;" the test 13>=13 holds, int_hit becomes 1
        // and isNothing() is false.
        ctrl->parseCmdList(std::string("if(") + c.condition + ")[int_hit=1;]; int_after=1;");
        EXPECT_EQ(ctrl->getVal("int_hit").isNothing(), !c.holds) << c.setup << " " << c.condition;
        EXPECT_EQ(val("int_after"), "1") << c.condition;
    }
    // The row with a bare "int_age" is reported and counts as false. The capture spans the whole
    // loop, so one check at the end is enough.
    EXPECT_TRUE(log.contains("\t!!!\t[CtrlEU]:parseCmd: no operator in condition 'int_age'"));
}

TEST_F(CtrlEUTest, OperandsAreTypedByTheirForm) {
    struct Case {
        const char* operand;
        const char* text;
    };
    // A leading digit or dot makes a number, hence NaN for "1a", whereas "-1" is not read as a
    // number and gives null. str_ marks literal text, and cmd_ yields a command text with its ";"
    // added so that it can be run later. "ghost.int_age" names no element and falls back to the
    // value int_age.
    const Case cases[] = {
        {"true", "true"},    {"false", "false"},
        {"13", "13"},        {".5", "0.5"},
        {"0x10", "16"},      {"1a", "NaN"},
        {"-1", "null"},      {"str_Hello", "Hello"},
        {"str_", ""},        {"cmd_goto=p2", "goto=p2;"},
        {"int_age", "14"},   {"null", "null"},
        {"unset", "null"},   {"ghost.int_age", "14"},
        {"txt_b.text", "B"}, {"this.x", "0"},
    };
    shown().parseCmdList("int_age=14;");
    for (const auto& c : cases) {
        // Assigning to a text property exposes the operand's text form. The row "cmd_goto=p2" puts
        // a second "=" in the command, so the split has to happen at the first one.
        ctrl->parseCmdList(std::string("txt_a.text=") + c.operand + ";");
        EXPECT_EQ(el("txt_a")->text, c.text) << c.operand;
    }
}

TEST_F(CtrlEUTest, ParameterValuesArriveAsTextAndCommandsAsTypedValues) {
    struct Case {
        const char* params;
        bool visible;
        double x;
        int textSize;
    };
    // Script parameters are plain text, so visible:'false' and visible:'0' are non-empty and mean
    // true; the empty text alone hides the element. textSize is cut to a whole number, 20.9 to 20,
    // and unreadable text becomes 0.
    const Case cases[] = {
        {"visible:'false'", true, 0, 0},
        {"visible:'0'", true, 0, 0},
        {"visible:''", false, 0, 0},
        {"x:'12.5', textSize:'20.9'", true, 12.5, 20},
        {"x:'-30', textSize:'abc'", true, -30, 0},
        {"x:'0x10'", true, 16, 0},
    };
    for (const auto& c : cases) {
        make().parse(std::string("popup_group:{p:{ctrl_e:{") + c.params + "}}}");
        auto e = el("ctrl_e");
        ASSERT_TRUE(e) << c.params;
        EXPECT_EQ(e->visible, c.visible) << c.params;
        EXPECT_EQ(e->x, c.x) << c.params;
        EXPECT_EQ(e->textSize, c.textSize) << c.params;
    }
    // The element is the one from the last row. A str_ operand is still text and shows it, while
    // the bare word false is a typed value and hides it.
    ctrl->parseCmdList("ctrl_e.visible=str_false;");
    EXPECT_TRUE(el("ctrl_e")->visible);
    ctrl->parseCmdList("ctrl_e.visible=false;");
    EXPECT_FALSE(el("ctrl_e")->visible);
    // x was 16 from the last row, so 0 proves that false was converted; 7.9 is cut to 7, not
    // rounded to 8.
    ctrl->parseCmdList("ctrl_e.x=false; ctrl_e.textSize=7.9;");
    EXPECT_EQ(el("ctrl_e")->x, 0);
    EXPECT_EQ(el("ctrl_e")->textSize, 7);
}

TEST_F(CtrlEUTest, ParseShowsTheFirstPopupAfterTheTopLevelCommands) {
    CtrlEU& c = shown();
    EXPECT_EQ(host.storedScript, kScript);
    EXPECT_EQ(val("int_seen"), "1");
    EXPECT_EQ(stage->consentButton->scaleX, 1);
    EXPECT_TRUE(stage->coverShown);
    EXPECT_TRUE(c.isFramePassRunning());
    // The names come back in alphabetical order, not script order: btn_c stands last in p1. "this"
    // is registered along with the popup's own elements.
    EXPECT_EQ(c.registeredNames(), (std::vector<std::string>{"btn_c", "this", "txt_a", "txt_b"}));
    EXPECT_EQ(el("txt_a")->text, "A");
    EXPECT_EQ(el("txt_a")->x, 10);
    EXPECT_EQ(c.popupGroup().size(), 3u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CtrlEUTest, AnAnsweredConsentShowsNoPopup) {
    // The constructor loads this record, so int_agree already has a value when parse() runs. The
    // top-level commands still run and the group is still read, but no popup is shown and the
    // stored script is left alone.
    host.storedLevel = PopupValueTable::Entries{{"int_agree", PopupValue::whole(1)}};
    host.storedScript = "stored";
    make().parse(kScript);
    EXPECT_EQ(host.storedScript, "stored");
    EXPECT_EQ(val("int_seen"), "1");
    EXPECT_FALSE(stage->coverShown);
    EXPECT_EQ(ctrl->popupGroup().size(), 3u);

    // The top-level commands may answer too.
    host.storedLevel.reset();
    // The stored answer was cleared, so the new controller starts unanswered. The value 2 counts
    // as an answer just like 1, and it is set before parse() decides about the popup.
    make().parse("onStart:' int_agree=2;' popup_group:{p:{txt_a:{}}}");
    EXPECT_FALSE(stage->coverShown);
}

TEST_F(CtrlEUTest, ConstructorLoadsTheStoredRecordUnlessTold) {
    host.storedLevel = PopupValueTable::Entries{{"int_age", PopupValue::whole(9)}};
    host.storedScript = "onStart:' int_x=1;'";
    EXPECT_EQ(make().defaultSettingsData, "onStart:' int_x=1;'");
    EXPECT_EQ(val("int_age"), "9");
    EXPECT_EQ(CtrlEU::INS, ctrl.get());
    // The host still holds both the record and the script; passing false makes the controller
    // ignore them and start from the built-in script with an empty table.
    make(false);
    EXPECT_EQ(ctrl->defaultSettingsData, CtrlEU::kBuiltInScript);
    EXPECT_TRUE(ctrl->dicVal.entries().empty());
}

TEST_F(CtrlEUTest, ElementKindsComeFromTheNamePrefix) {
    make().parse(
        "popup_group:{p:{ctrl_a:{} pic_a:{} vec_a:{} txt_a:{} btn_a:{} scroll_a:{} prtask_a:{} agebtns9_a:{} "
        "agebtns20_a:{} foo_a:{x:'1'} ctrl:{} agebtns_a:{} txt_a:{text:'a second'}\npic_late:{}}}");
    using K = PopupElementKind;
    // Kinds are recorded in the order of creation. foo_a, ctrl and agebtns_a make nothing and log
    // nothing: the first has an unknown prefix, the second no underscore, the third neither 9 nor
    // 20. The tenth kind is therefore the second txt_a.
    EXPECT_EQ(stage->kinds, (std::vector<K>{K::Ctrl, K::Picture, K::Vector, K::Text, K::Button, K::Scroll,
                                            K::ParentsTask, K::Age9Btn, K::Age20Btn, K::Text}));
    // The later txt_a takes over the name; both stay made. The entry after a bare line break
    // is named "second'}\npic_late" and is no known kind.
    EXPECT_EQ(el("txt_a")->text, "a second");
    EXPECT_EQ(stage->made.size(), 10u);
    EXPECT_FALSE(ctrl->element("pic_late"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CtrlEUTest, BadElementParametersAreLoggedAndSkipped) {
    // Six parameters fail: unknown names, an unknown element, frameS without the clip in front,
    // and the frames 9 and 0, which the clip does not have. x comes last to show that a failure
    // does not stop the ones after it.
    make().parse(
        "popup_group:{p:{txt_a:{nosuch:'1', mc.nosuch:'1', ghost.x:'1', frameS:'2', mc.frameS:'9', "
        "mc.frameS:'0', x:'5'}}}");
    EXPECT_EQ(el("txt_a")->x, 5);
    std::vector<std::string> expected;
    for (const char* p : {"nosuch", "mc.nosuch", "ghost.x", "frameS", "mc.frameS", "mc.frameS"}) {
        expected.push_back(std::string("\t!!!\t[CtrlEU]:no parameter in element 'txt_a'->") + p);
    }
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(CtrlEUTest, FrameStepsSendTheClipToAFrame) {
    // frameS goes to a frame and stops there, frameP goes there and plays. The target may be a
    // number or a label: 'wrong' lands on frame 2.
    make().parse("popup_group:{p:{txt_a:{mc.frameS:'2'} txt_b:{mc.frameP:'wrong'}}}");
    EXPECT_EQ(el("txt_a")->mc->frame, 2);
    EXPECT_FALSE(el("txt_a")->mc->playing);
    EXPECT_EQ(el("txt_b")->mc->frame, 2);
    EXPECT_TRUE(el("txt_b")->mc->playing);
    ctrl->parseCmdList("txt_a.mc.frameP=3;");
    EXPECT_EQ(el("txt_a")->mc->frame, 3);
    EXPECT_TRUE(el("txt_a")->mc->playing);
}

TEST_F(CtrlEUTest, BadTopLevelParameterWritesTheMainParseLine) {
    // The bad pair comes first, so a button scale of 1 shows that the next pair was still applied.
    make().parse("nosuch:'1', btnMainConsent.scaleX:'1' popup_group:{p:{}}");
    EXPECT_EQ(stage->consentButton->scaleX, 1);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "\t!!!\t[CtrlEU]:mainParse: no parameter in element ''->popup_group:{p:{}} nosuch"});
}

TEST_F(CtrlEUTest, MissingPopupLeavesTheCoverWithAnEmptyContainer) {
    // The old popup is torn down before the missing body is noticed, which leaves just "this"
    // registered and the cover up.
    shown().parseCmdList("goto=nowhere;");
    EXPECT_TRUE(stage->coverShown);
    EXPECT_EQ(ctrl->registeredNames(), std::vector<std::string>{"this"});
    EXPECT_TRUE(log.contains("\t!!!\t[CtrlEU]:findBody >> no key in arr "));
}

TEST_F(CtrlEUTest, ShowingAPopupDisposesThePreviousOne) {
    shown();
    // Holding the pointer keeps the element alive after the controller drops it, so its disposal
    // count can still be read.
    auto a = el("txt_a");
    // Showing the first popup may already have disposed the box, so the check below is for one
    // more disposal, not for a total.
    const int boxDisposals = stage->box->disposed;
    el("btn_c")->press();
    EXPECT_EQ(ctrl->registeredNames(), (std::vector<std::string>{"this", "txt_d"}));
    EXPECT_EQ(a->disposed, 1);
    EXPECT_EQ(stage->box->disposed, boxDisposals + 1);
    EXPECT_EQ(el("txt_d")->text, "D");
}

TEST_F(CtrlEUTest, NothingIsShownBeforeAParse) {
    // The controller has no popups yet, so both ways of opening one must leave the stage
    // untouched.
    make().gotoPopup("p1");
    ctrl->pressBtnMainConsent();
    EXPECT_FALSE(stage->coverShown);
    EXPECT_TRUE(stage->made.empty());
}

TEST_F(CtrlEUTest, GotoGameEndsTheFlowAndTheSettingsButtonReopens) {
    shown().parseCmdList("goto=game;");
    // int_callback had no value, so ending the flow sets it to 1. The frame callback must go as
    // well, or the stage would go on calling into a finished popup.
    EXPECT_EQ(val("int_callback"), "1");
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.formsClosed, 1);
    EXPECT_FALSE(stage->coverShown);
    EXPECT_FALSE(ctrl->isFramePassRunning());
    EXPECT_FALSE(stage->tick);
    EXPECT_EQ(ctrl->registeredNames(), std::vector<std::string>{"this"});

    // With the flow over, the settings button marks int_from_menu and opens popup_parents_flag,
    // recognised by its prtask_gate element, rather than p1.
    ctrl->pressBtnMainConsent();
    EXPECT_EQ(val("int_from_menu"), "1");
    EXPECT_TRUE(stage->coverShown);
    EXPECT_TRUE(ctrl->element("prtask_gate"));

    // An int_callback already set stays as it is.
    ctrl->parseCmdList("int_callback=0; goto=game;");
    // What matters is whether the value is set, not whether it is non-zero: 0 survives and is
    // saved.
    EXPECT_EQ(val("int_callback"), "0");
    EXPECT_EQ(host.storedLevel->at("int_callback"), PopupValue::whole(0));
}

TEST_F(CtrlEUTest, StaticCommands) {
    // save ignores its operand, and tr logs a name with its value. goto=privacy opens the privacy
    // text without ending the flow, so the cover stays and the save count remains 1.
    shown().parseCmdList("int_age=14; save=whatever; tr=int_age; tr=null; goto=privacy;");
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.storedLevel->at("int_age"), PopupValue::whole(14));
    EXPECT_EQ(host.privacyShown, 1);
    EXPECT_TRUE(log.contains("\tint_age = 14"));
    EXPECT_TRUE(log.contains("\tnull = null"));
    EXPECT_TRUE(stage->coverShown);

    // The command changes the button and mirrors the number in int_btn_consent, so a script can
    // read it back.
    ctrl->parseCmdList("btnMainConsent=0; int_after=1;");
    EXPECT_EQ(stage->consentButton->scaleX, 0);
    EXPECT_EQ(val("int_btn_consent"), "0");
    ctrl->parseCmdList("btnMainConsent=1;");
    EXPECT_EQ(stage->consentButton->scaleX, 1);
    EXPECT_EQ(val("int_btn_consent"), "1");
    ctrl->pressBtnMainPrivacy();
    EXPECT_EQ(host.privacyShown, 2);
}

TEST_F(CtrlEUTest, AFailedAssignmentStopsTheRestOfItsCommandText) {
    // Commands run before the failure keep their effect: int_a stays 1, while int_b behind the
    // failed assignment is not reached.
    shown().parseCmdList("int_a=1; txt_a.nosuch=1; int_b=2;");
    EXPECT_EQ(val("int_a"), "1");
    EXPECT_TRUE(ctrl->getVal("int_b").isNothing());
    EXPECT_TRUE(log.contains("\t!!!\t[CtrlEU]:parseCmd: no parameter in element 'txt_a'->nosuch"));
    // A failed read on the right side stops the text in the same way, and the target is not even
    // created.
    ctrl->parseCmdList("int_c=txt_a.mc.nosuch; int_d=1;");
    EXPECT_FALSE(ctrl->dicVal.has("int_c"));
    EXPECT_FALSE(ctrl->dicVal.has("int_d"));
    // An unregistered element name writes the value table under the path instead.
    ctrl->parseCmdList("ghost.int_e=5;");
    EXPECT_EQ(val("int_e"), "5");
    // A command without "=" does nothing, and is reported.
    ctrl->parseCmdList("nonsense; int_f=1;");
    // Unlike a failed assignment, the malformed command does not stop the text, so int_f is set.
    EXPECT_EQ(val("int_f"), "1");
    EXPECT_TRUE(log.contains("\t!!!\t[CtrlEU]:parseCmd: no '=' in 'nonsense;'"));
}

TEST_F(CtrlEUTest, FramePassRunsEveryOnEfAndSurvivesAReplacedPopup) {
    // ctrl_b depends on the value ctrl_a sets in the same pass, so the goto happens in the middle
    // of the walk over the elements. The pass has to cope with that list being replaced under it.
    make().parse(
        "popup_group:{p1:{ctrl_a:{onEf:'int_a=1;'} ctrl_b:{onEf:'if(int_a==1)[goto=p2;];'} "
        "ctrl_c:{onEf:'int_c=1;'}} p2:{ctrl_d:{onEf:'int_d=1;'}}}");
    auto a = el("ctrl_a");
    stage->frames(1);
    // ctrl_a ran, ctrl_b replaced the popup; ctrl_c was disposed before its turn.
    EXPECT_EQ(val("int_a"), "1");
    EXPECT_TRUE(ctrl->getVal("int_c").isNothing());
    EXPECT_EQ(a->disposed, 1);
    EXPECT_EQ(ctrl->registeredNames(), (std::vector<std::string>{"ctrl_d", "this"}));
    stage->frames(1);
    EXPECT_EQ(val("int_d"), "1");
}

TEST_F(CtrlEUTest, AGotoWhileAPopupIsBuiltStopsThatBuild) {
    // ctrl_a's onStart switches to p2 while p1 is half built. The outer build must then stop: x is
    // not applied to ctrl_a and txt_b is not made, or it would end up among p2's elements. That
    // leaves two elements made, ctrl_a and txt_c.
    make().parse("popup_group:{p1:{ctrl_a:{onStart:'goto=p2;', x:'1'} txt_b:{}} p2:{txt_c:{}}}");
    EXPECT_EQ(ctrl->registeredNames(), (std::vector<std::string>{"this", "txt_c"}));
    EXPECT_EQ(stage->made.size(), 2u);
    EXPECT_EQ(stage->made[0]->x, 0);
}

TEST_F(CtrlEUTest, RunawayNestingIsCutOff) {
    make().parse("popup_group:{p1:{ctrl_a:{onStart:'goto=p2;'}} p2:{ctrl_b:{onStart:'goto=p1;'}}}");
    EXPECT_TRUE(log.contains("\t!!!\t[CtrlEU]:parseCmd: commands nested too deep"));
    // Whichever popup was built last, it has "this" and one element; remains of the abandoned ones
    // would raise the count.
    EXPECT_EQ(ctrl->registeredNames().size(), 2u);

    std::string deep = "int_x=1;";
    // Each turn wraps the text once more, so after one turn it reads "if(1==1)[int_x=1;];". 200
    // levels exceed the limit, the five below do not.
    for (int i = 0; i < 200; ++i) deep = "if(1==1)[" + deep + "];";
    ctrl->parseCmdList(deep);
    EXPECT_FALSE(ctrl->dicVal.has("int_x"));
    std::string shallow = "int_y=1;";
    for (int i = 0; i < 5; ++i) shallow = "if(1==1)[" + shallow + "];";
    ctrl->parseCmdList(shallow);
    EXPECT_EQ(val("int_y"), "1");
}

// Nesting within the limit runs; nesting past it drops only the text that went too deep.
TEST_F(CtrlEUTest, OnlyTheTextNestedTooDeepIsDropped) {
    struct Case {
        int ifs;
        const char* inner;
    };
    // kMaxDepth - 1 blocks still reach the innermost command. Eight blocks more than kMaxDepth
    // lose it, and val() reads "null".
    for (const Case c : {Case{CtrlEU::kMaxDepth - 1, "1"}, Case{CtrlEU::kMaxDepth + 8, "null"}}) {
        std::string nested = "int_inner=1;";
        for (int i = 0; i < c.ifs; ++i) nested = "if(1==1)[" + nested + "];";
        make().parse("onStart:' int_before=1; " + nested + " int_after=1;' popup_group:{p1:{txt_a:{}}}");
        EXPECT_EQ(val("int_before"), "1") << c.ifs;
        EXPECT_EQ(val("int_inner"), c.inner) << c.ifs;
        EXPECT_EQ(val("int_after"), "1") << c.ifs << " nested if-blocks: the rest of the text runs";
        EXPECT_NE(ctrl->element("txt_a"), nullptr) << c.ifs << ": the popup is shown";
    }
}

// A script as big as half the answer cap, without loops, runs to its end: a long command list and
// a popup of many elements.
TEST_F(CtrlEUTest, AScriptOfHalfAMegabyteRunsToItsEnd) {
    // The text added per turn is 25 characters long, so passing 276480 takes 11060 turns, or 22120
    // commands. Together with the elements, which reach the same size, the script exceeds half a
    // megabyte.
    std::string commands;
    while (commands.size() < 270 * 1024) commands += "int_a=1; str_b=str_text; ";
    std::string elements;
    for (int i = 0; elements.size() < 270 * 1024; ++i)
        elements +=
            " txt_" + std::to_string(i) + ":{text:'Line " + std::to_string(i) + " of the rules', x:'0'}";
    make().parse("onStart:' " + commands + "int_end=1;' popup_group:{p1:{" + elements +
                 " ctrl_last:{onStart:'int_last=1;'}}}");
    // int_end closes the long command list and int_last belongs to the last element, so both being
    // set shows that neither part was cut short.
    EXPECT_EQ(val("int_end"), "1");
    EXPECT_EQ(val("int_last"), "1");
    EXPECT_NE(ctrl->element("ctrl_last"), nullptr);
    EXPECT_FALSE(log.contains("too much work"));
}

TEST_F(CtrlEUTest, PopupsStartingEachOtherRunOutOfWork) {
    // Each popup start runs two more: without a bound this doubles down to the depth limit.
    make().parse("popup_group:{p1:{ctrl_a:{onStart:'int_n=1; goto=p1; goto=p1;'}}}");
    // Two gotos at each level mean 2^d popup starts at depth d, already 1024 at depth 10, so the
    // depth limit alone would let far too much run.
    EXPECT_TRUE(log.contains(
        "\t!!!\t[CtrlEU]:parseCmd: too much work in one go, the remaining commands are dropped"));
    EXPECT_TRUE(stage->coverShown);
    // The next piece of work has a fresh budget.
    log.clear();
    ctrl->parseCmdList("int_m=1;");
    EXPECT_EQ(val("int_m"), "1");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CtrlEUTest, EveryParseScalesThePopupAgain) {
    host.size = 2;
    host.aspect = 2;
    make().aspectStageWH = 1280.0 / 768.0;
    stage->box->x = 3;
    ctrl->parse("onStart:' int_a=1;'");
    ctrl->parse("onStart:' int_a=1;'");
    // The vertical scale builds on its previous value: 1 becomes 2, then 4. The horizontal one is
    // derived from it anew each time, 4 * 1.667 / 2 = 3.333, instead of being multiplied up
    // itself.
    EXPECT_DOUBLE_EQ(stage->box->scaleY, 4);
    EXPECT_DOUBLE_EQ(stage->box->scaleX, 4 * (1280.0 / 768.0) / 2);
    // x is multiplied by the horizontal scale of each parse, 1.667 and then 3.333, which takes 3
    // to about 16.67.
    EXPECT_DOUBLE_EQ(stage->box->x, 3 * (2 * (1280.0 / 768.0) / 2) * (4 * (1280.0 / 768.0) / 2));
}

}  // namespace
}  // namespace tov
