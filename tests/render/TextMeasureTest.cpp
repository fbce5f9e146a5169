// Text measurement checked against a layout built directly with Pango, set up the way the
// engine promises: the documented family list, hinting off, unrounded glyph positions.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/TextEngine.h"
#include "platform/render/TextField.h"
#include "platform/render/Utf8Text.h"

namespace tov {
namespace {

// Builds the expected layout without going through the engine, and owns one reference to the
// context and one to the layout until the destructor drops them. Its settings must stay equal to
// the engine's, or the comparisons fail for reasons unrelated to measuring.
struct Reference {
    PangoContext* context;
    PangoLayout* layout;

    Reference(const char* text, double size, bool bold, const char* cjk, const char* language) {
        context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* o = cairo_font_options_create();
        // Hinted metrics would snap advances to whole pixels, and the differences would add up
        // along a line.
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context, o);
        cairo_font_options_destroy(o);
        pango_context_set_round_glyph_positions(context, FALSE);
        // The language can sway which glyph forms and fallback faces are chosen, so it has to
        // match the one given to the engine.
        pango_context_set_language(context, pango_language_from_string(language));
        layout = pango_layout_new(context);
        PangoFontDescription* d = pango_font_description_new();
        // Families are tried in order for each character. The CJK face comes last and is chosen by
        // the caller, since the same ideograph exists in several regional faces.
        std::string families =
            std::string("Noto Sans, Noto Sans Arabic, Noto Sans Thai, Noto Sans Devanagari, ") + cjk;
        pango_font_description_set_family(d, families.c_str());
        // An absolute size is in device units, not points, so the resolution of the font map plays
        // no part. PANGO_SCALE is 1024, so size 24 is passed as 24576.
        pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
        pango_font_description_set_weight(d, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout, d);
        // The layout keeps its own copy of the description, so this one can be freed at once.
        pango_font_description_free(d);
        pango_layout_set_text(layout, text, -1);
    }
    ~Reference() {
        g_object_unref(layout);
        g_object_unref(context);
    }
    Rect logical() const {
        // Pango reports extents in integer units of 1/1024; dividing by a double keeps the
        // fraction. The ink box is not asked for, hence the null.
        PangoRectangle r;
        pango_layout_get_extents(layout, nullptr, &r);
        return {r.x / double(PANGO_SCALE), r.y / double(PANGO_SCALE), r.width / double(PANGO_SCALE),
                r.height / double(PANGO_SCALE)};
    }
    // The first byte of every glyph cluster, from the shaped glyph strings.
    std::vector<std::size_t> clusterStarts() const {
        std::vector<std::size_t> starts;
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        do {
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
            // Pango gives a null run at the end of each line. In a do-while loop, continue jumps
            // to the condition, so the iterator still moves on.
            if (!run) continue;
            for (int g = 0; g < run->glyphs->num_glyphs; ++g) {
                // log_clusters counts bytes from the start of the run's item, so the item's offset
                // is added to get a position in the whole text.
                starts.push_back(static_cast<std::size_t>(run->item->offset + run->glyphs->log_clusters[g]));
            }
        } while (pango_layout_iter_next_run(it));
        pango_layout_iter_free(it);
        // Runs come in visual order, so right-to-left text yields falling offsets, and several
        // glyphs can share one cluster. Sorting first puts equal offsets side by side, which
        // std::unique needs.
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        return starts;
    }
    // The box of the character at byte index, with a right-to-left width made positive.
    Rect charAt(std::size_t byte) const {
        PangoRectangle r;
        pango_layout_index_to_pos(layout, static_cast<int>(byte), &r);
        Rect box{r.x / double(PANGO_SCALE), r.y / double(PANGO_SCALE), r.width / double(PANGO_SCALE),
                 r.height / double(PANGO_SCALE)};
        // In right-to-left text Pango puts x at the leading, right edge and gives a negative
        // width. For example, x 50 with width -8 becomes x 42 with width 8.
        if (box.width < 0) box = {box.x + box.width, box.y, -box.width, box.height};
        return box;
    }
};

class TextMeasureTest : public ::testing::Test {
protected:
    // The language is set on the class and outlives a single test, so it is put back for whichever
    // test runs next.
    void TearDown() override { TextEngine::setLanguage("en"); }

    // The default format goes in before the text, because setText gives its characters the default
    // of that moment.
    static std::shared_ptr<TextField> field(const char* text, double size, bool bold) {
        auto tf = std::make_shared<TextField>();
        TextFormat f;
        f.size = size;
        f.bold = bold;
        tf->setDefaultTextFormat(f);
        tf->setBoxSize(2000, 400);
        tf->setText(text);
        return tf;
    }
};

TEST_F(TextMeasureTest, SizesAndCharacterBoxesMatchPango) {
    struct Case {
        const char* name;
        const char* language;
        const char* cjk;
        const char* text;
        double size;
        bool bold;
    };
    // The CJK face in each case is the one expected for its language; the Latin and Arabic cases
    // expect the Simplified Chinese face in that last place.
    const Case cases[] = {
        {"latin", "en", "Noto Sans CJK SC", "The quick brown fox jumps over the lazy dog, twice: 0123456789!",
         24, false},
        {"latin bold", "en", "Noto Sans CJK SC", "Well done! Tap here to resume the game.", 31, true},
        {"arabic", "ar", "Noto Sans CJK SC", "مرحبا بالعالم، هذه لعبة للأطفال الصغار", 28, true},
        {"chinese", "zh", "Noto Sans CJK SC", "你好，世界！这是一个给孩子们玩的游戏。", 22, false},
        {"japanese", "ja", "Noto Sans CJK JP", "ゲームを終了しますか？もう一度遊ぼう。", 26, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the field is made, so that field and reference are shaped for the same
        // language.
        TextEngine::setLanguage(c.language);
        auto tf = field(c.text, c.size, c.bold);
        Reference ref(c.text, c.size, c.bold, c.cjk, c.language);
        Rect logical = ref.logical();
        EXPECT_NEAR(tf->textWidth(), logical.width, 0.01);
        EXPECT_NEAR(tf->textHeight(), logical.height, 0.01);

        // Each character's box is Pango's, except inside a cluster of several characters (a
        // ligature, a base with its marks), where only the cluster's box as a whole is given.
        std::vector<std::size_t> offsets = Utf8Text::charOffsets(c.text);
        std::vector<std::size_t> starts = ref.clusterStarts();
        // The text length serves as the end of the last cluster, so the loop can always read
        // starts[k + 1].
        starts.push_back(std::strlen(c.text));
        int multi = 0;
        for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
            // Turns a byte offset into a character index. With "你好" the offsets are 0 and 3, so a
            // cluster starting at byte 3 is character 1, and the end at byte 6 gives 2, one past
            // the last.
            std::size_t first = std::lower_bound(offsets.begin(), offsets.end(), starts[k]) - offsets.begin();
            std::size_t end =
                std::lower_bound(offsets.begin(), offsets.end(), starts[k + 1]) - offsets.begin();
            // Counts the clusters that hold more than one character.
            multi += end - first > 1;
            Rect got, want;
            for (std::size_t i = first; i < end; ++i) {
                auto box = tf->getCharBoundaries(static_cast<int>(i));
                ASSERT_TRUE(box) << i;
                // The boxes of all characters in the cluster are merged on both sides, so how the
                // width is shared out among them does not matter.
                got = got.united(*box);
                want = want.united(ref.charAt(offsets[i]));
            }
            // Field coordinates: the text sits inside a 2-pixel gutter.
            EXPECT_NEAR(got.x - TextField::kGutter, want.x - logical.x, 0.02) << first;
            EXPECT_NEAR(got.y - TextField::kGutter, want.y, 0.02) << first;
            EXPECT_NEAR(got.width, want.width, 0.02) << first;
            EXPECT_NEAR(got.height, want.height, 0.02) << first;
        }
        // Without a count above zero the merging above would never have been put to use by this
        // case.
        if (std::string(c.name) == "arabic") {
            EXPECT_GT(multi, 0);  // the lam-alef ligature
        }
    }
}

TEST_F(TextMeasureTest, WidthsScaleExactlyWithSize) {
    // One text each in Latin, Arabic, Thai and Devanagari. Going from 12 to 36 must triple the
    // width; advances rounded to whole pixels would spoil the ratio.
    for (const char* text : {"Exit the game?", "هل تريد الخروج", "ออกจากเกม", "खेल से बाहर निकलें"}) {
        double small = field(text, 12, true)->textWidth(), large = field(text, 36, true)->textWidth();
        EXPECT_NEAR(large / small, 3.0, 0.003) << text;
    }
}

TEST_F(TextMeasureTest, ArabicRunsRightToLeft) {
    auto tf = field("مرحبا", 30, false);
    // Indexes follow reading order, so 0 is the first letter and 4 the last of five. The first one
    // read stands furthest to the right.
    auto first = tf->getCharBoundaries(0), last = tf->getCharBoundaries(4);
    ASSERT_TRUE(first && last);
    EXPECT_GT(first->x, last->x);
    EXPECT_EQ(tf->layout().fontFamilies(), std::vector<std::string>{"Noto Sans Arabic"});
}

TEST_F(TextMeasureTest, TheLanguagePicksTheCjkFace) {
    struct Case {
        const char* language;
        const char* text;
        const char* face;
    };
    // The last case shows that upper case in the language code makes no difference.
    const Case cases[] = {{"zh", "中文", "Noto Sans CJK SC"},
                          {"ja", "日本語", "Noto Sans CJK JP"},
                          {"ko", "한국어", "Noto Sans CJK KR"},
                          {"ZH", "中文", "Noto Sans CJK SC"}};
    // One field serves all cases, so each round also has to drop the face chosen in the round
    // before.
    auto tf = field("", 24, true);
    for (const Case& c : cases) {
        TextEngine::setLanguage(c.language);
        tf->setText(c.text);
        EXPECT_EQ(tf->layout().fontFamilies(), std::vector<std::string>{c.face}) << c.language;
        // A face name alone would not show that its glyphs were found, so missing ones are counted
        // as well.
        EXPECT_EQ(tf->layout().unknownGlyphs(), 0) << c.language;
    }
    // A field laid out before a language change follows it.
    TextEngine::setLanguage("ja");
    tf->setText("中文");
    TextEngine::setLanguage("ko");
    EXPECT_EQ(tf->layout().fontFamilies(), std::vector<std::string>{"Noto Sans CJK KR"});
}

}  // namespace
}  // namespace tov
