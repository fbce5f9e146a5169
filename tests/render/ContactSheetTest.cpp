// The 27 languages of the game, one bold line each (native name and a sample sentence), from
// docs/text/languages.tsv. Set TOV_CONTACT_SHEET to a file name to write the sheet as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Sprite.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

// One row of the table, its fields in column order. The tag is printed on the sheet and looked up
// in kScriptFaces, while shaping is what the text field gets as its language.
struct Language {
    std::string tag, shaping, name, sentence;
};

std::vector<Language> readLanguages() {
    std::ifstream in(std::string(TOV_SOURCE_DIR) + "/docs/text/languages.tsv");
    std::vector<Language> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Language l;
        // Columns are split at tabs, so a sentence may hold spaces and commas. A row with too few
        // columns leaves the remaining strings empty, and the row is still counted.
        std::getline(fields, l.tag, '\t');
        std::getline(fields, l.shaping, '\t');
        std::getline(fields, l.name, '\t');
        std::getline(fields, l.sentence, '\t');
        out.push_back(l);
    }
    return out;
}

// The face each non-Latin line must be shaped with.
const std::map<std::string, std::string> kScriptFaces = {
    {"ZH", "Noto Sans CJK SC"},  {"JA", "Noto Sans CJK JP"}, {"KO", "Noto Sans CJK KR"},
    {"ARA", "Noto Sans Arabic"}, {"TH", "Noto Sans Thai"},   {"HI", "Noto Sans Devanagari"}};

std::shared_ptr<TextField> line(const Language& l, double y) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = 26;
    f.bold = true;
    f.color = 0x5A3B2E;
    tf->setDefaultTextFormat(f);
    tf->setLanguage(l.shaping);
    tf->setBoxSize(1180, 44);
    tf->setText(l.tag + "   " + l.name + " — " + l.sentence);
    tf->setPosition(50, y);
    return tf;
}

TEST(ContactSheetTest, EveryLanguageShapesWithoutMissingGlyphs) {
    std::vector<Language> languages = readLanguages();
    // Must stop the test here: a table that could not be opened gives an empty list, and the ink
    // check below indexes languages up to 26.
    ASSERT_EQ(languages.size(), 27u);
    auto sheet = std::make_shared<Sprite>();
    double y = 20;
    for (const Language& l : languages) {
        auto tf = line(l, y);
        y += 46;
        EXPECT_EQ(tf->layout().unknownGlyphs(), 0) << l.tag;
        EXPECT_EQ(tf->numLines(), 1) << l.tag;
        std::vector<std::string> faces = tf->layout().fontFamilies();
        auto face = kScriptFaces.find(l.tag);
        if (face != kScriptFaces.end()) {
            // Only membership is asked for, since the Latin tag at the start of the line may bring
            // in a face of its own.
            EXPECT_NE(std::find(faces.begin(), faces.end(), face->second), faces.end()) << l.tag;
        }
        sheet->addChild(tf);
    }
    // After 27 lines y is 20 + 27 * 46 = 1262, so the picture is 1282 high, with a margin of 20
    // below the last step.
    BitmapData picture(1280, static_cast<int>(y) + 20, false, 0xFFFFF1DC);
    picture.draw(*sheet);
    // Ink in every line: the text was drawn, not just measured.
    for (int k = 0; k < 27; ++k) {
        int inked = 0;
        for (int x = 50; x < 700; ++x) {
            for (int yy = 20 + 46 * k; yy < 20 + 46 * k + 40; ++yy)
                inked += picture.getPixel32(x, yy) != 0xFFFFF1DC;
        }
        EXPECT_GT(inked, 300) << languages[k].tag;
    }
    if (const char* out = std::getenv("TOV_CONTACT_SHEET")) {
        EXPECT_TRUE(Screenshot::writeFile(out, PngCodec::encode(picture)));
    }
}

}  // namespace
}  // namespace tov
