// The picker open over a screen, and the button labels of every language in the same boxes.
// Both write pictures for the docs when TOV_LOCALIZATION_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "localization/GameLanguageList.h"
#include "localization/LanguagesComboBox.h"
#include "localization/McComboBox.h"
#include "localization/TextFieldLocField.h"
#include "platform/core/Shape.h"
#include "tests/localization/PickerFixture.h"

namespace tov {
namespace {

// A start screen as a designer would draw it: backdrop, play and more-games buttons, the
// picker's holder in the bottom-left corner at the size screens show it.
const char* kScreen = R"({
  "symbols": [
    {"linkage": "SheetScreen", "autoplay": false, "layers": [
      {"name": "back", "keyframes": [{"frame": 1, "art": "kit/ui.svg#kit_map_backdrop"}]},
      {"name": "play", "keyframes": [{"frame": 1, "symbol": "PlayButton", "name": "playBtn", "x": 640, "y": 560}]},
      {"name": "more", "keyframes": [{"frame": 1, "symbol": "MoreGamesRoundButton", "name": "moreBtn",
                                      "x": 1150, "y": 650, "scale": 0.8}]},
      {"name": "lang", "keyframes": [{"frame": 1, "symbol": "LanguagesComboBox", "name": "langBox",
                                      "x": 24, "y": 690, "scale": 1.6}]}
    ]}
  ]
})";

// The arguments one locText call needs besides the field: the text key, the largest number of
// lines and the case mode.
struct Label {
    const char* key;
    int maxLine;
    const char* toCase;
};

// The three labels in the same button box (the pill's 240 x 56 field, drawn at size 38).
const Label kLabels[] = {{LocalizationGAMETITLE::IDS_TR_PLAY, 2, Localization::CASE_UP},
                         {LocalizationGAMETITLE::IDS_TR_MORE_GAMES, 2, Localization::CASE_UP},
                         {LocalizationGAMETITLE::IDS_TR_EXIT_THE_GAME, 1, Localization::CASE_UP_FIRST}};

// Below this a child can no longer read a label on a phone.
constexpr double kSmallestReadableSize = 14;

class LanguageSheetTest : public PickerFixture {
protected:
    // The library is loaded once and shared by the tests of this class, while useLibrary runs
    // again for each test, after the base fixture has set itself up.
    void SetUp() override {
        PickerFixture::SetUp();
        static auto library = loadLibrary({{"sheet.json", kScreen}}, true);
        useLibrary(library);
    }

    // Does nothing when the variable is unset or empty, so an ordinary run writes no files. A
    // failed screenshot is a non-fatal expectation, so the test's remaining checks still run.
    void shot(const std::string& name) {
        const char* dir = std::getenv("TOV_LOCALIZATION_SHOTS");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(h.screenshot((std::filesystem::path(dir) / (name + ".png")).string()));
    }

    std::vector<std::shared_ptr<TextFieldLocField>> keep;  // placements are recorded by these
};

// Follows the picker from closed to open on a French screen: the holder must contain a picker, the
// list must start hidden, and the row under the pointer must change its frame.
TEST_F(LanguageSheetTest, PickerOpensOverAScreenWithinTheStage) {
    PickableGameTable table;
    table.pick("fr");
    // The table is attached to the root before the screen is created, and the picker that ends up
    // in the screen's holder is later fetched from this same table.
    root->loc = &table;
    auto screen = Library::shared()->create("SheetScreen");
    ASSERT_TRUE(screen);
    auto play = std::make_shared<TextFieldLocField>(
        std::dynamic_pointer_cast<MovieClip>(screen->getChildByName("playBtn"))
            ->getChild<TextField>("label"));
    keep.push_back(play);
    root->addChild(screen);
    h.advanceFrames(1);
    table.locText(play, LocalizationGAMETITLE::IDS_TR_PLAY, 2, true, Localization::CASE_UP);

    auto holder = std::dynamic_pointer_cast<LanguagesComboBox>(screen->getChildByName("langBox"));
    ASSERT_TRUE(holder && holder->holdsPicker());
    auto picker = table.mcComboBox();
    h.advanceFrames(1);
    EXPECT_FALSE(picker->selectPopUp()->visible());
    shot("picker-closed");
    open(*picker);
    // The pointer goes to the row's mask clip, and the frame advance that follows lets the row
    // react before its frame is read.
    pointAt(*picker->buttons()[10]->msk());  // deutsch, under the pointer
    h.advanceFrames(1);
    EXPECT_EQ(picker->buttons()[10]->currentFrame(), 2);

    // Bounds are taken in stage coordinates, so the holder's position and its scale of 1.6 are
    // included. The open list is held to the left, top and right edges, and the picker itself to
    // the bottom edge.
    Rect list = picker->selectPopUp()->getBounds(&h.stage());
    EXPECT_GE(list.x, 0);
    EXPECT_GE(list.y, 0);
    EXPECT_LE(list.x + list.width, Stage::kWidth);
    Rect box = picker->getBounds(&h.stage());
    EXPECT_LE(box.y + box.height, Stage::kHeight);
    shot("picker-open");
}

// Lays the languages out as rows, seven to a page, with the language name on the left and the
// three labels beside it. Each label is placed through locText and then checked for readable size
// and for room inside its box.
TEST_F(LanguageSheetTest, ButtonLabelsFitTheSameBoxesInEveryLanguage) {
    constexpr int kRowsPerPage = 7;
    constexpr double kRowHeight = 105;
    const auto& entries = GameLanguageList::entries();
    std::shared_ptr<Sprite> page;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        // A new page replaces the one before it on the root. The field wrappers of earlier pages
        // live on in keep.
        if (i % kRowsPerPage == 0) {
            root->removeChildren();
            page = std::make_shared<Sprite>();
            page->graphics().beginFill(0xFFF1DC);
            page->graphics().drawRect(0, 0, Stage::kWidth, Stage::kHeight);
            root->addChild(page);
        }
        // Rows restart at the top of each page: entry 9 is row 2 of the second page, so its top is
        // 20 + 2 * 105 = 230.
        double top = 20 + static_cast<double>(i % kRowsPerPage) * kRowHeight;

        auto name = std::make_shared<TextField>();
        TextFormat format = TextFormat::defaults();
        format.size = 26;
        format.bold = true;
        format.color = 0x5A3B2E;
        name->setDefaultTextFormat(format);
        name->setLanguage(entry.shaping);
        name->setBoxSize(300, 50);
        name->setPosition(30, top + 28);
        name->setText(entry.tag + "  " + entry.long_);
        page->addChild(name);

        PickableGameTable table;
        table.pick(entry.iconLabel);
        for (std::size_t k = 0; k < std::size(kLabels); ++k) {
            auto button = Library::shared()->create("PlayButton");
            ASSERT_TRUE(button);
            // The three buttons stand at x 470, 760 and 1050.
            button->setPosition(470 + 290 * static_cast<double>(k), top + 48);
            page->addChild(button);
            auto field = button->getChild<TextField>("label");
            // Set before locText, because the fitting measures through this field and the shaping
            // language belongs to that measurement.
            field->setLanguage(entry.shaping);
            auto tf = std::make_shared<TextFieldLocField>(field);
            keep.push_back(tf);
            table.locText(tf, kLabels[k].key, kLabels[k].maxLine, true, kLabels[k].toCase);

            std::string where = entry.tag + " " + kLabels[k].key;
            EXPECT_FALSE(field->text().starts_with("!!!")) << where;
            // A format without a size reads as 0 and fails here, so a label cannot pass with its
            // size unknown.
            EXPECT_GE(field->getTextFormat().size.value_or(0), kSmallestReadableSize)
                << where << ": " << field->text();
            // At least 5 units must stay free in each direction: in a field of 240 x 56 the text
            // may be at most 235 wide and 51 high.
            EXPECT_LE(field->textWidth() + 5, field->boxWidth()) << where;
            EXPECT_LE(field->textHeight() + 5, field->boxHeight()) << where;
        }
        // The second condition catches a last page that is not full. With 27 languages, entries 6,
        // 13 and 20 close pages 1 to 3, and entry 26 closes page 4 with six rows.
        if (i % kRowsPerPage == kRowsPerPage - 1 || i + 1 == entries.size()) {
            h.advanceFrames(1);
            shot("button-labels-" + std::to_string(i / kRowsPerPage + 1));
        }
    }
}

}  // namespace
}  // namespace tov
