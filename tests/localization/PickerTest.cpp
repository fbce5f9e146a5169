/*
 * Checks the language picker from outside: how its buttons are laid out, when their names are
 * fitted, how the list fades and what a pick changes. SetUp installs a library of drawings first;
 * the language table is built after it and hands out the picker through mcComboBox(). The tests
 * then put the picker on the stage, point or tap, advance frames by hand and read the result from
 * the picker, the table and the stored object. One group uses the game's drawings, the other a
 * small library defined here whose sizes and missing flag are known.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "localization/LanguagesComboBox.h"
#include "localization/LocKELVARO.h"
#include "localization/McComboBox.h"
#include "platform/library/AssetCheck.h"
#include "platform/render/TextEngine.h"
#include "tests/localization/FixedPitchField.h"
#include "tests/localization/PickerFixture.h"

namespace tov {
namespace {

// ---- The game's picker, drawn by the game's library ----

class GamePickerTest : public PickerFixture {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        // Being static, the library is loaded once and shared by the tests of this fixture that
        // run in the same process. It has to be in use before the table is built, because the
        // picker is made from its drawings.
        static auto library = loadLibrary({}, true);
        useLibrary(library);
        table = std::make_unique<PickableGameTable>();  // device "en": en_uk
        picker = table->mcComboBox();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use picker and
        // index its 27 buttons without checking again.
        ASSERT_TRUE(picker);
        ASSERT_EQ(picker->buttons().size(), 27u);
    }

    // Finds a button by the icon label of its language. An unknown label records a failure and
    // returns the first button, so the caller still gets a valid reference and the test ends as
    // failed instead of crashing.
    const LocBtnMc& button(const std::string& iconLabel) const {
        for (const auto& btn : picker->buttons()) {
            if (btn->lang->iconLabel == iconLabel) return *btn;
        }
        ADD_FAILURE() << "no button " << iconLabel;
        return *picker->buttons().front();
    }

    std::unique_ptr<PickableGameTable> table;
    std::shared_ptr<McComboBox> picker;
};

// Buttons fill rows from left to right and rows stack upwards in steps of 23. Index 25 is in
// column 25 % 2 = 1 and row 25 / 2 = 12, so it stands at x = 110 and y = -26 - 12 * 23 = -302.
TEST_F(GamePickerTest, TwoLeftAlignedColumnsFromTheBottomUp) {
    const auto& buttons = picker->buttons();
    // The column step is the whole part of the button's width, so the expected positions have to
    // be cut in the same way to compare equal.
    double w = std::trunc(buttons[0]->width());
    EXPECT_EQ(w, 110) << "the drawn button";
    struct {
        std::size_t index;
        double x;
        double y;
    } cases[] = {{0, 0, -26},   {1, w, -26},   {2, 0, -49},  {3, w, -49},
                 {24, 0, -302}, {25, w, -302}, {26, 0, -325}};
    for (const auto& c : cases) {
        EXPECT_EQ(buttons[c.index]->x(), c.x) << c.index;
        EXPECT_EQ(buttons[c.index]->y(), c.y) << c.index;
    }
    // Counts the buttons at the height of row 13, the last one: 27 buttons in two columns make 13
    // full rows and one button over.
    int topRow = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->lang, table->languages()[i]) << "buttons in order of registration";
        EXPECT_EQ(buttons[i]->flag()->currentFrameLabel(), table->languages()[i]->iconLabel);
        if (buttons[i]->y() == -325) ++topRow;
    }
    EXPECT_EQ(topRow, 1) << "the 27th stands alone in the top row";
    // Later buttons lie beneath earlier ones.
    EXPECT_LT(picker->selectPopUp()->getChildIndex(buttons[5].get()),
              picker->selectPopUp()->getChildIndex(buttons[4].get()));
}

TEST_F(GamePickerTest, NamesKeepTheirCaseInButtonsAndAreCapitalsInTheBox) {
    show(picker);
    // Pointing at the box makes the picker fit the names still waiting. Without it most buttons
    // would still hold the placeholder text when they are read below.
    pointAt(*picker->txt());
    EXPECT_EQ(picker->txt()->text(), "ENGLISH");
    EXPECT_EQ(picker->flag()->currentFrameLabel(), "en_uk");
    EXPECT_EQ(button("tr").txt()->text(), "türkçe");
    EXPECT_EQ(button("ru").txt()->text(), "русский");
    for (const auto& btn : picker->buttons()) {
        auto format = btn->txt()->getTextFormat();
        // An unset bold counts as false here, and an unset size as 99 in the next check, so that a
        // format that was never applied does not slip through as a pass.
        EXPECT_TRUE(format.bold.value_or(false)) << btn->lang->iconLabel;
        EXPECT_LE(format.size.value_or(99), McComboBox::kButtonNameSize) << btn->lang->iconLabel;
        // The name needs 5 units to spare inside its field, the same margin the reference fitting
        // demands of a text's width.
        EXPECT_LE(btn->txt()->textWidth() + 5, btn->txt()->boxWidth()) << btn->lang->iconLabel;
    }
    // A pick rewrites the name in the box, in capitals, and leaves the button's own text in the
    // case the language list gives it.
    table->pick("tr");
    EXPECT_EQ(picker->txt()->text(), "TÜRKÇE");
    EXPECT_EQ(picker->flag()->currentFrameLabel(), "tr");
    EXPECT_EQ(button("tr").txt()->text(), "türkçe");
}

// The hidden list's names cost the first frame nothing: one is fitted a tick, and the rest at
// once when the pointer asks for the list.
TEST_F(GamePickerTest, ButtonNamesAreFittedOneATickAndAllWhenTheListIsAskedFor) {
    const auto& buttons = picker->buttons();
    // A name counts as fitted once the button's text equals the language's own name, so the
    // drawing's placeholder must differ from it for the test to tell the two apart.
    auto hasName = [&](std::size_t i) { return buttons[i]->txt()->text() == buttons[i]->lang->long_; };
    ASSERT_EQ(buttons[4]->lang->long_, "español");
    EXPECT_EQ(picker->txt()->text(), "ENGLISH") << "the box's own name is on the first frame";
    EXPECT_FALSE(hasName(2)) << "the drawing's placeholder until the name is fitted";
    show(picker);
    // Showing the picker accounts for the first tick, and these four make five. Names are fitted
    // in button order, so indices 0 to 4 are done and 5 is the next in line.
    h.advanceFrames(4);
    EXPECT_TRUE(hasName(4)) << "five ticks, five names";
    EXPECT_FALSE(hasName(5));
    // No frame is advanced between pointing and the checks, so the remaining names must be fitted
    // by the pointer event itself and not by later ticks.
    pointAt(*picker->txt());
    for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_TRUE(hasName(i)) << buttons[i]->lang->iconLabel;
}

TEST_F(GamePickerTest, ListFadesInAndOutOverTwoTicks) {
    show(picker);
    EXPECT_FALSE(picker->selectPopUp()->visible()) << "closed at start";
    EXPECT_EQ(picker->currentFrame(), 1);

    pointAt(*picker->txt());
    // selectPopUpShow() tells where the list is heading and changes with the pointer event. Alpha
    // and visibility follow on the ticks, by 0.5 each, so they are read only after a frame.
    EXPECT_TRUE(picker->selectPopUpShow());
    h.advanceFrames(1);
    EXPECT_TRUE(picker->selectPopUp()->visible());
    EXPECT_EQ(picker->selectPopUp()->alpha(), 0.5);
    EXPECT_EQ(picker->currentFrame(), 2);
    h.advanceFrames(1);
    EXPECT_EQ(picker->selectPopUp()->alpha(), 1);

    // Over the buttons the list stays open; the button under the pointer shows frame 2.
    pointAt(*button("fr").msk());
    h.advanceFrames(2);
    EXPECT_EQ(picker->selectPopUp()->alpha(), 1);
    EXPECT_EQ(button("fr").currentFrame(), 2);
    pointAt(*button("ru").msk());
    h.advanceFrames(1);
    EXPECT_EQ(button("fr").currentFrame(), 1);
    EXPECT_EQ(button("ru").currentFrame(), 2);
    EXPECT_EQ(picker->selectPopUp()->alpha(), 1);

    // Between the box and the first row the pointer is still over the picker.
    Rect box = picker->getBounds(&h.stage());
    // The lowest row starts at -26 and rows are 23 apart, so that row ends near -3. A point at -2
    // lies in the narrow gap above the box; if the gap counted as outside, the list would close
    // while the pointer travels from the box to the buttons.
    h.pointerMove(box.x + 30, picker->y() - 2);
    h.advanceFrames(2);
    EXPECT_EQ(picker->selectPopUp()->alpha(), 1);

    h.pointerMove(1200, 50);
    h.advanceFrames(1);
    EXPECT_EQ(picker->selectPopUp()->alpha(), 0.5);
    // The list stays visible at half alpha and is hidden only when alpha reaches 0, on the second
    // tick. The picker goes back to frame 1 on that same tick.
    EXPECT_TRUE(picker->selectPopUp()->visible());
    h.advanceFrames(1);
    EXPECT_EQ(picker->selectPopUp()->alpha(), 0);
    EXPECT_FALSE(picker->selectPopUp()->visible());
    EXPECT_EQ(picker->currentFrame(), 1);
}

// The picker ticks only while it has names to fit or a fade to run, so a still screen with it
// can sleep; the pointer wakes it.
TEST_F(GamePickerTest, ListensForFramesOnlyWhileItHasWork) {
    show(picker);
    EXPECT_TRUE(picker->hasEventListener(Event::ENTER_FRAME)) << "names left to fit";
    // One tick per button is enough for the names, since one is fitted on each tick. After that
    // nothing is left to do and the listener must be gone.
    h.advanceFrames(static_cast<int>(picker->buttons().size()));
    EXPECT_FALSE(picker->hasEventListener(Event::ENTER_FRAME)) << "every name fitted, the list closed";
    pointAt(*picker->txt());
    EXPECT_TRUE(picker->hasEventListener(Event::ENTER_FRAME)) << "the list fades in";
    h.advanceFrames(2);
    EXPECT_EQ(picker->selectPopUp()->alpha(), 1);
    EXPECT_FALSE(picker->hasEventListener(Event::ENTER_FRAME)) << "open and still";
    h.pointerMove(1200, 50);
    // The listener is back before any frame runs: it is the pointer event that has to restart the
    // ticking, as a picker without a frame listener could not notice the pointer by itself.
    EXPECT_TRUE(picker->hasEventListener(Event::ENTER_FRAME)) << "the list fades out";
    h.advanceFrames(2);
    EXPECT_FALSE(picker->selectPopUp()->visible());
    EXPECT_EQ(picker->currentFrame(), 1);
    EXPECT_FALSE(picker->hasEventListener(Event::ENTER_FRAME));
    // The test's own shared pointer keeps the picker alive while it is off the stage. Coming back
    // must not start the ticking again, neither at once nor after the next frame.
    root->removeChild(picker.get());
    root->addChild(picker);
    EXPECT_FALSE(picker->hasEventListener(Event::ENTER_FRAME)) << "back on the stage with nothing to do";
    h.advanceFrames(1);
    EXPECT_FALSE(picker->hasEventListener(Event::ENTER_FRAME));
}

// There is no hovering pointer here, so the tap itself has to open the list. A pick hides it with
// no frame in between, whereas a tap elsewhere lets it fade out and needs the two ticks before the
// check.
TEST_F(GamePickerTest, OnATouchScreenTapsAloneOpenPickAndClose) {
    show(picker);
    tapOn(*picker->txt());
    h.advanceFrames(2);
    EXPECT_EQ(picker->selectPopUp()->alpha(), 1) << "a tap on the box opens the list";
    tapOn(*button("it").msk());
    EXPECT_FALSE(picker->selectPopUp()->visible());
    EXPECT_EQ(table->langNow()->iconLabel, "it");

    tapOn(*picker->txt());
    h.advanceFrames(2);
    h.tap(1200, 50);  // somewhere else on the screen
    h.advanceFrames(2);
    EXPECT_FALSE(picker->selectPopUp()->visible()) << "a tap elsewhere closes it";
    EXPECT_EQ(table->langNow()->iconLabel, "it");
}

TEST_F(GamePickerTest, APickClosesAtOnceStoresAndPlacesEveryTextAgain) {
    // locText puts the field on the table's record, so a pick must write it again in the new
    // language without a further call from here.
    auto label = std::make_shared<FixedPitchField>(400, 100, 20);
    table->locText(label, LocalizationGAMETITLE::IDS_TR_PLAY, 2, true, Localization::CASE_UP);
    int changes = 0;
    table->changeLangEvent = [&] { ++changes; };
    show(picker);

    for (int round = 0; round < 2; ++round) {  // the current language picked again still counts
        open(*picker);
        tapOn(*button("de").msk());
        // No frame has passed since the tap, so the pick itself must have set alpha to 0 and
        // hidden the list, skipping the fade.
        EXPECT_FALSE(picker->selectPopUpShow()) << round;
        EXPECT_EQ(picker->selectPopUp()->alpha(), 0) << round;
        EXPECT_FALSE(picker->selectPopUp()->visible()) << round;
        EXPECT_EQ(table->langNow()->iconLabel, "de");
        // The stored value is the language's tag in capitals, not its icon label. A missing entry
        // reads as an empty string and fails the comparison.
        EXPECT_EQ(storedObject().value("loc", ""), "DE");
        EXPECT_EQ(label->text(), "SPIELEN");
        EXPECT_EQ(picker->txt()->text(), "DEUTSCH");
        EXPECT_EQ(picker->flag()->currentFrameLabel(), "de");
        EXPECT_EQ(changes, round + 1);
    }
}

// The using-declaration lets the test call changeLang directly, which it needs because this
// manager has no picker through which to choose a language.
class PickableKel : public LocKELVARO {
public:
    using Localization::changeLang;
};

TEST_F(GamePickerTest, TheGamesTextIsShapedInThePickedLanguage) {
    // The order matters: en_uk comes last, and the check after the promo's change expects its
    // "en-gb" still to be in force.
    struct {
        const char* label;
        const char* shaping;
    } cases[] = {{"zh", "zh-cn"}, {"ja", "ja"}, {"ar", "ar"}, {"es_ar", "es-ar"}, {"en_uk", "en-gb"}};
    for (const auto& c : cases) {
        table->pick(c.label);
        EXPECT_EQ(TextEngine::language(), c.shaping);
    }
    PickableKel promo;  // a manager without a picker leaves the text engine alone
    promo.changeLang(promo.languages()[17]);
    // Confirms that index 17 really is another language than the one in the engine; otherwise an
    // unchanged text engine would prove nothing.
    ASSERT_EQ(promo.langNow()->iconLabel, "ko");
    EXPECT_EQ(TextEngine::language(), "en-gb");
    // The shaping language is held by TextEngine itself and outlives this test, so it is put back
    // for those that follow.
    TextEngine::setLanguage("en");
}

TEST_F(GamePickerTest, HolderOnAScreenTakesThePickerOnceBelowTheRoot) {
    root->loc = table.get();
    auto recorded = std::make_shared<FixedPitchField>(400, 100, 20);
    table->locText(recorded, LocalizationGAMETITLE::IDS_TR_NO, 1, true, Localization::CASE_UP);
    auto area = std::make_shared<FixedPitchField>(40, 100, 10);
    table->writeInArea(area, "aaa bbb ccc", 3);
    // Both fields are spoilt on purpose. Only a new placement can bring back "NO" and size 10, so
    // the checks further down show that it took place.
    recorded->setText("spoilt");
    area->setBoldSize(50);

    auto screen = std::make_shared<MovieClip>();
    auto first = Library::shared()->createAs<LanguagesComboBox>(LanguagesComboBox::kLinkage);
    ASSERT_TRUE(first);
    // The screen is not on the stage yet, so the holder has no path to the root and to the manager
    // set there. It must wait with only its own drawing, even when a frame passes.
    screen->addChild(first);
    h.advanceFrames(1);
    EXPECT_FALSE(first->holdsPicker()) << "not below the root yet";
    EXPECT_EQ(first->numChildren(), 1) << "its own drawing";

    root->addChild(screen);
    EXPECT_TRUE(first->holdsPicker());
    EXPECT_EQ(picker->parent(), first.get());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(recorded->text(), "NO") << "handing the picker out places the recorded texts again";
    EXPECT_EQ(area->appliedSize(), 10) << "showing the picker re-fits the area texts";

    // There is one picker for the table and it can have only one parent, so the second holder
    // gaining it means the first has to report that it lost it.
    auto second = Library::shared()->createAs<LanguagesComboBox>(LanguagesComboBox::kLinkage);
    root->addChild(second);
    h.advanceFrames(1);
    EXPECT_TRUE(second->holdsPicker()) << "a holder shown later takes the picker over";
    EXPECT_FALSE(first->holdsPicker());
}

// The promo manager returns no picker at all. A plain Localization does have one, but with no
// buttons, because no language was added to it.
TEST_F(GamePickerTest, OnlyTheGameManagerHasAPicker) {
    LocKELVARO promo;
    EXPECT_FALSE(promo.mcComboBox());
    Localization plain;
    ASSERT_TRUE(plain.mcComboBox());
    EXPECT_EQ(plain.mcComboBox()->buttons().size(), 0u);
}

TEST(PickerDrawingTest, TheGameLibraryHoldsWhatThePickerClassesNeed) {
    const auto* registry = &LinkageRegistry::instance();
    for (const char* linkage : {LocComboBoxMc::kLinkage, LocBtnMc::kLinkage, LanguagesComboBox::kLinkage}) {
        EXPECT_TRUE(registry->find(linkage)) << linkage;
    }
    auto problems =
        AssetCheck::problems(AssetPaths::at(std::filesystem::path(TOV_SOURCE_DIR) / "assets"), *registry);
    // The problems are joined into one text so that a failure prints the whole list and not just
    // that it was not empty.
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// ---- A picker drawn by a small test library ----

// Buttons 40 wide (their name field); a flag clip with only "en_us" and the fallback "gg".
const char* kNarrowPicker = R"({
  "symbols": [
    {"linkage": "LangFlag", "autoplay": false, "labels": {"en_us": 1, "gg": 2},
     "layers": [{"keyframes": [{"frame": 1, "art": "kit/picker.svg#kit_picker_hit", "scale": 0.1},
                               {"frame": 2, "art": "kit/picker.svg#kit_picker_hit", "scale": 0.1}]}]},
    {"linkage": "LocBtnHit", "layers": [{"keyframes": [{"frame": 1, "art": "kit/picker.svg#kit_picker_hit",
                                                        "scale": 0.3, "alpha": 0}]}]},
    {"linkage": "LocBtnMc", "frames": 2, "autoplay": false, "layers": [
      {"name": "flag", "keyframes": [{"frame": 1, "symbol": "LangFlag", "name": "flag", "x": 2, "y": 2}]},
      {"name": "txt", "keyframes": [{"frame": 1, "name": "txt", "field": {"box": [0, 0, 40, 23], "size": 12}}]},
      {"name": "msk", "keyframes": [{"frame": 1, "symbol": "LocBtnHit", "name": "msk"}]}]},
    {"linkage": "LocComboBoxMc", "frames": 2, "autoplay": false, "layers": [
      {"name": "box", "keyframes": [{"frame": 1, "art": "kit/picker.svg#kit_picker_box"}]},
      {"name": "flag", "keyframes": [{"frame": 1, "symbol": "LangFlag", "name": "flag", "x": 20, "y": 20}]},
      {"name": "txt", "keyframes": [{"frame": 1, "name": "txt", "field": {"box": [40, 0, 90, 40], "size": 20}}]}]}
  ]
})";

// Four languages in three columns, enough to start a second row. The label "xx" has no frame in
// the test library's flag clip and has a tag of its own, so that a pick of it can be recognised in
// the stored object.
class ThreeColumnTable : public Localization {
public:
    ThreeColumnTable() : Localization(3, MENU_ALIGNMENT_CENTER) {
        for (const char* label : {"en_us", "xx", "en_us", "en_us"}) {
            addLanguage(PackagedTable("LocalizationGAMETITLE_EN"), label,
                        label == std::string("xx") ? "XX" : "EN", "english");
        }
        // Has to come after the languages are added, since the starting language is chosen from
        // among them.
        loadCookiesOrUseOSlangOrSetDefault();
    }
};

class NarrowPickerTest : public PickerFixture {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        static auto library = loadLibrary({{"narrow.json", kNarrowPicker}}, false);
        useLibrary(library);
    }
};

TEST_F(NarrowPickerTest, ThreeCentredColumnsAndTheFallbackFlag) {
    // Must exist before the table, because the missing flag is reported while the buttons are
    // being made.
    LogCapture log;
    ThreeColumnTable table;
    auto picker = table.mcComboBox();
    const auto& buttons = picker->buttons();
    ASSERT_EQ(buttons.size(), 4u);
    ASSERT_EQ(std::trunc(buttons[0]->width()), 40);
    // Three columns of 40 span x = 15 to 135, centred on 75. The fourth button opens the next row
    // in the first column, at x = 15 and 23 higher, and is not centred by itself.
    struct {
        double x;
        double y;
    } expected[] = {{15, -26}, {55, -26}, {95, -26}, {15, -49}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->x(), expected[i].x) << i;
        EXPECT_EQ(buttons[i]->y(), expected[i].y) << i;
    }
    EXPECT_EQ(buttons[1]->flag()->currentFrameLabel(), "gg");
    EXPECT_EQ(buttons[0]->flag()->currentFrameLabel(), "en_us");
    EXPECT_TRUE(log.contains("flag picture is missing for \"xx\""));

    // The button without its flag still picks; the box keeps the flag it showed.
    show(picker);
    open(*picker);
    // Drops the message about the missing flag logged while the buttons were made, so that the
    // last check sees only what the pick logs.
    log.clear();
    tapOn(*buttons[1]->msk());
    EXPECT_EQ(table.langNow()->iconLabel, "xx");
    EXPECT_EQ(storedObject().value("loc", ""), "XX");
    EXPECT_EQ(picker->flag()->currentFrameLabel(), "en_us");
    EXPECT_FALSE(log.contains("flag picture")) << "a missing label is ignored in the box";
}

}  // namespace
}  // namespace tov
