// The production fitting against the literal reference, measured with Pango: every key the
// game shows, in every language, in several boxes, line limits and parent squeezes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "localization/GameLanguageList.h"
#include "localization/LetterCase.h"
#include "localization/PangoLocField.h"
#include "localization/TextFieldLocField.h"
#include "platform/render/TextField.h"
#include "tests/localization/LocalizationTestSupport.h"
#include "tests/localization/ReferenceFitting.h"

namespace tov {
namespace {

// Case mode of each shown key where the game places it (the rating prompt reads its texts
// itself; they are placed here as plain texts).
const std::map<std::string, const char*>& caseModes() {
    static const std::map<std::string, const char*> modes = {
        {"IDS_TR_PLEASE_WAIT", LetterCase::CASE_NO},
        {"IDS_TR_EXIT_THE_GAME", LetterCase::CASE_UP_FIRST},
        {"IDS_TR_RESUME_THE_GAME", LetterCase::CASE_UP_FIRST},
        {"IDS_TR_RATE_US", LetterCase::CASE_NO},
        {"IDS_TR_RATE_AND_COMMENT", LetterCase::CASE_NO},
        {"IDS_TR_RATE_NOW", LetterCase::CASE_NO},
        {"IDS_TR_NOT_NOW", LetterCase::CASE_NO},
        {"IDS_TR_DO_NOT_ASK_AGAIN", LetterCase::CASE_NO},
    };
    return modes;
}

struct Box {
    double width;
    double height;
    double fontSize;
};

// Places every shown key of the language into every box, line limit and squeeze twice, by the
// game's table and by the literal reference, on two fields made alike by makeField, and expects
// the same text, applied size (as size reads it) and y from both.
template <class MakeField, class Size>
void compareCorpus(std::size_t language, MakeField makeField, Size size) {
    const auto& entry = GameLanguageList::entries()[language];
    PickableGameTable table;
    table.pick(entry.iconLabel);
    const Box boxes[] = {{200, 60, 20}, {120, 40, 18}, {300, 30, 24}, {90, 90, 16}};
    const double ratios[] = {1, 0.8, 0.75};
    int compared = 0;
    std::ifstream shownKeys(TOV_SOURCE_DIR "/tools/text-tables/shown-keys.txt");
    for (std::string key; shownKeys >> key;) {
        auto found = caseModes().find(key);
        const char* mode = found == caseModes().end() ? LetterCase::CASE_UP : found->second;
        std::string cased = LetterCase::apply(table.getTxt(key).value_or(""), mode, entry.short_);
        for (const auto& box : boxes) {
            for (int maxLine = 1; maxLine <= 3; ++maxLine) {
                for (double ratio : ratios) {
                    auto production = makeField(box, entry.shaping, ratio);
                    auto reference = makeField(box, entry.shaping, ratio);
                    table.locText(production, key, maxLine, true, mode);
                    ReferenceFitting::locText(*reference, cased, maxLine, table.sizeAdditive());
                    SCOPED_TRACE(key + " box " + std::to_string(box.width) + "x" +
                                 std::to_string(box.height) + " lines " + std::to_string(maxLine) +
                                 " ratio " + std::to_string(ratio));
                    ASSERT_EQ(production->text(), reference->text());
                    ASSERT_EQ(size(*production), size(*reference));
                    ASSERT_EQ(production->y(), reference->y());
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 27 * 4 * 3 * 3);
}

class FittingCorpusTest : public StorageAndDeviceTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    static std::shared_ptr<PangoLocField> field(const Box& box, const std::string& language, double ratio) {
        auto tf = std::make_shared<PangoLocField>(box.width, box.height, box.fontSize, language);
        tf->setScaleRatio(ratio);
        tf->setY(37.5);
        return tf;
    }
};

TEST_P(FittingCorpusTest, ProductionMatchesTheReference) {
    compareCorpus(GetParam(), field, [](const PangoLocField& f) { return f.appliedSize(); });
}

INSTANTIATE_TEST_SUITE_P(Languages, FittingCorpusTest, ::testing::Range<std::size_t>(0, 27),
                         [](const auto& info) { return GameLanguageList::entries()[info.param].tag; });

// The same on the display tree's text fields, whose width estimates come from the measuring
// field's layout: they must lead to what the fields' own measurements give.
class TextFieldCorpusTest : public StorageAndDeviceTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    static std::shared_ptr<TextFieldLocField> field(const Box& box, const std::string& language,
                                                    double ratio) {
        auto tf = std::make_shared<TextField>();
        TextFormat format = TextFormat::defaults();
        format.font = "Noto Sans";
        format.size = box.fontSize;
        tf->setDefaultTextFormat(format);
        tf->setBoxSize(box.width, box.height);
        tf->setLanguage(language);
        tf->setScaleX(ratio);
        tf->setY(37.5);
        return std::make_shared<TextFieldLocField>(tf);
    }
};

TEST_P(TextFieldCorpusTest, ProductionMatchesTheReference) {
    compareCorpus(GetParam(), field, [](const TextFieldLocField& f) { return f.fontSize(); });
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFieldCorpusTest, ::testing::Range<std::size_t>(0, 27),
                         [](const auto& info) { return GameLanguageList::entries()[info.param].tag; });

}  // namespace
}  // namespace tov
