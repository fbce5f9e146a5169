// Rendering costs: whole frames of a representative scene (60 SVG pieces of the game's own
// art, 20 text fields, 2 glowing buttons) from the art cache and re-rasterised, a typical
// frame with damage tracking, text measurement and JPEG encoding.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/render/ArtCache.h"
#include "platform/render/Compositor.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SvgArt.h"
#include "platform/render/TextEngine.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

// The result goes unchecked to piece(), which tests it for null and then adds nothing.
std::shared_ptr<const SvgDocument> art(const char* file) {
    return SvgDocument::fromFile(std::string(TOV_SOURCE_DIR) + "/assets/art/" + file);
}

// The box is 220 wide and 1.6 times the font size high: size 28 gives 44.8, size 22 gives 35.2.
std::shared_ptr<TextField> label(const std::string& text, double x, double y, double size) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = size, f.bold = true, f.color = 0x5A3B2E, f.align = TextAlign::Center;
    tf->setDefaultTextFormat(f);
    tf->setBoxSize(220, size * 1.6);
    tf->setText(text);
    tf->setPosition(x, y);
    return tf;
}

// The display tree shared by the frame and JPEG benchmarks. Members are destroyed in reverse
// order, so the stage lets go of its pieces before the cache that each SvgArt was given goes away;
// keep cache declared first.
struct Scene {
    ArtCache cache{256u << 20};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    int pieces = 0, fields = 0;
    std::shared_ptr<DisplayObject> mover;

    void piece(const std::shared_ptr<const SvgDocument>& doc, const std::string& id, double x, double y,
               double s, DisplayObjectContainer* parent = nullptr) {
        // An absent document or element id is passed over without an error and without being
        // counted, so the reported pieces counter falls below 60 when art is missing.
        if (!doc || !doc->hasElement(id)) return;
        auto a = std::make_shared<SvgArt>(doc, id, cache);
        a->setPosition(x, y);
        a->setScaleX(s);
        a->setScaleY(s);
        (parent ? parent : stage.get())->addChild(a);
        ++pieces;
    }

    Scene() {
        Log::setEchoToStderr(false);
        auto background = art("salon/background.svg"), figure = art("salon/figure.svg"),
             tools = art("salon/tools.svg"), ui = art("kit/ui.svg"), flags = art("flags/flags.svg");
        // Later children are drawn over earlier ones, so the background has to be added first.
        piece(background, "salon_background", 0, 0, 1);
        piece(figure, "salon_mother_body", 640, 520, 1);
        piece(figure, "salon_head", 640, 300, 1);
        piece(figure, "salon_face_happy", 640, 300, 1);
        for (int i = 1; i <= 12; ++i) piece(tools, "salon_tool_" + std::to_string(i), 1120, 60 + i * 55, 0.6);
        const char* kit[] = {"kit_btn_round",      "kit_arrow_right",    "kit_arrow_left",
                             "kit_music_on",       "kit_btn_more_games", "kit_tile_card",
                             "kit_tile_check",     "kit_lock",           "kit_tap_hand",
                             "kit_progress_frame", "kit_progress_fill",  "kit_praise_bubble",
                             "kit_ribbon",         "kit_stage_pic_1"};
        // Two rows of seven: i = 6 lands at x = 980, y = 90, and i = 7 starts the second row at x
        // = 80, y = 650.
        for (int i = 0; i < 14; ++i) piece(ui, kit[i], 80 + (i % 7) * 150, i < 7 ? 90 : 650, 0.8);
        const char* flagIds[] = {"flag_en_us", "flag_en_uk", "flag_ru", "flag_fr", "flag_es_ar", "flag_es_mx",
                                 "flag_br",    "flag_pt",    "flag_nl", "flag_zh", "flag_de",    "flag_es",
                                 "flag_it",    "flag_ja",    "flag_pl", "flag_sv", "flag_tr",    "flag_ko",
                                 "flag_ar",    "flag_ms",    "flag_th", "flag_da", "flag_fi",    "flag_hu",
                                 "flag_nb",    "flag_hi",    "flag_cs", "flag_gg"};
        // The background, 3 figure parts, 12 tools and 14 kit pieces make 30; the 28 flags bring
        // that to 58 and the two button pills to 60. The i < 28 test keeps the index inside
        // flagIds when skipped pieces leave the count short of 58.
        for (int i = 0; pieces < 58 && i < 28; ++i)
            piece(flags, flagIds[i], 60 + (i % 14) * 80, i < 14 ? 200 : 560, 0.5);
        // Two glowing buttons with their labels.
        for (int b = 0; b < 2; ++b) {
            auto button = std::make_shared<Sprite>();
            button->setPosition(300 + b * 680, 384);
            piece(ui, "kit_btn_pill", 0, 0, 1, button.get());
            button->setFilters({GlowFilter{0xFFFF00, 1, 6, 6, 10, 1}});
            // Half of the label's 220 width is 110, so this x centres its box on the button's
            // origin.
            button->addChild(label(b == 0 ? "PLAY" : "MORE GAMES", -110, -20, 28));
            stage->addChild(button);
            fields += 1;
        }
        const char* words[] = {"LOADING",   "PLEASE WAIT", "AWESOME",   "EXCELLENT", "AMAZING", "FABULOUS",
                               "FANTASTIC", "GREAT JOB",   "WELL DONE", "NEXT",      "REPLAY",  "SAVE",
                               "PRINT",     "SHOW",        "RESET",     "YES",       "NO",      "OK"};
        // The two button labels already count, so this adds 18, one for each entry of words.
        // Raising 20 without adding words would read past the array.
        for (int i = 0; fields < 20; ++i, ++fields)
            stage->addChild(label(words[i], 40 + (i % 6) * 200, 280 + (i / 6) * 60, 22));
        // Added last, so it lies over the rest of the scene. It stays at the origin until a
        // benchmark moves it.
        auto moving = std::make_shared<Sprite>();
        moving->graphics().beginFill(0xFF7A59);
        moving->graphics().drawRoundRect(0, 0, 200, 200, 40, 40);
        mover = moving;
        stage->addChild(moving);
    }
};

// Built on the first call and kept for the whole process, so the art cache and the mover's
// position carry over from one benchmark to the next.
Scene& scene() {
    static Scene s;
    return s;
}

void reportScene(benchmark::State& state, const Scene& s) {
    state.counters["pieces"] = s.pieces;
    state.counters["fields"] = s.fields;
}

// A whole frame composed from the cache (the cache is warm after the first iteration).
void BM_Render_FrameCached(benchmark::State& state) {
    Scene& s = scene();
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // Rows are packed, one 32-bit word per pixel, so the row length given to paint is w * 4 bytes:
    // 5,120 for a width of 1280.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    Compositor compositor;
    // An untimed paint first, so that rasterising the art at this size is not charged to the first
    // timed frame.
    compositor.paint(*s.stage, pixels.data(), w, h, w * 4);
    for (auto _ : state) {
        // Nothing in the scene changes between iterations, so without this the damage tracking
        // would leave almost nothing to draw.
        compositor.invalidateAll();
        benchmark::DoNotOptimize(compositor.paint(*s.stage, pixels.data(), w, h, w * 4));
    }
    reportScene(state, s);
}
BENCHMARK(BM_Render_FrameCached)->Args({1280, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The same frame with every SVG rasterised again, as drawing straight from librsvg would.
void BM_Render_FrameNaive(benchmark::State& state) {
    Scene& s = scene();
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    Compositor compositor;
    for (auto _ : state) {
        // Both calls are needed: clearing drops the rasterised art, and invalidating makes the
        // compositor draw the whole frame and so ask for that art again. No warm-up paint is
        // needed, as each iteration starts from an empty cache.
        s.cache.clear();
        compositor.invalidateAll();
        benchmark::DoNotOptimize(compositor.paint(*s.stage, pixels.data(), w, h, w * 4));
    }
    reportScene(state, s);
}
BENCHMARK(BM_Render_FrameNaive)->Args({1280, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// A typical frame: one 200 x 200 object moves over the scene; only what it uncovers and
// covers is redrawn.
void BM_Render_FrameOneMover(benchmark::State& state) {
    Scene& s = scene();
    const int w = 1920, h = 1080;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    Compositor compositor;
    // The new compositor's first full frame is painted here, outside the loop, so it does not
    // enter the drawn share.
    compositor.paint(*s.stage, pixels.data(), w, h, w * 4);
    double x = 100;
    double drawn = 0;
    for (auto _ : state) {
        // x runs 100, 107, 114 and so on up to 905, the first value above 900, then returns to
        // 100. With it y goes from 225 to 426.25, so positions often fall between whole pixels.
        x = x > 900 ? 100 : x + 7;
        s.mover->setPosition(x, 200 + x / 4);
        for (const Rect& r : compositor.paint(*s.stage, pixels.data(), w, h, w * 4))
            drawn += r.width * r.height;
    }
    // Average redrawn area per frame as a part of the full 1920 x 1080, or 2,073,600 pixels:
    // 207,360 redrawn pixels a frame would give 0.1.
    state.counters["drawn_share"] = drawn / (static_cast<double>(state.iterations()) * w * h);
}
BENCHMARK(BM_Render_FrameOneMover)->Unit(benchmark::kMillisecond);

// Both strings must keep exactly 60 characters, because the character box loop below runs over
// indices 0 to 59.
const char* const kSixty[2] = {"Tap the shampoo bottle, then rub the foam into her hair now!",
                               "Drag the comb along the dotted line to the third star there!"};

// Warms the text engine up before the caller's timed loop. Both text benchmarks take their field
// from here, so their times differ only by the character boxes.
std::shared_ptr<TextField> measuringField() {
    TextEngine::warmUp();
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = 30, f.bold = true;
    tf->setDefaultTextFormat(f);
    tf->setBoxSize(1200, 60);
    return tf;
}

// One measurement of a 60-character string: new text, then its laid-out width.
void BM_Render_TextMeasure(benchmark::State& state) {
    auto tf = measuringField();
    int i = 0;
    for (auto _ : state) {
        // The index alternates 0, 1, 0, 1, so every call brings a text different from the one the
        // field holds and the layout cannot simply be reused.
        tf->setText(kSixty[i++ & 1]);
        benchmark::DoNotOptimize(tf->textWidth());
    }
}
BENCHMARK(BM_Render_TextMeasure)->Unit(benchmark::kMicrosecond);

// The same, then the boxes of all 60 characters: the difference is the per-character pass.
void BM_Render_TextMeasureAndCharBoxes(benchmark::State& state) {
    auto tf = measuringField();
    int i = 0;
    for (auto _ : state) {
        tf->setText(kSixty[i++ & 1]);
        benchmark::DoNotOptimize(tf->textWidth());
        for (int c = 0; c < 60; ++c) benchmark::DoNotOptimize(tf->getCharBoundaries(c));
    }
}
BENCHMARK(BM_Render_TextMeasureAndCharBoxes)->Unit(benchmark::kMicrosecond);

// The saved picture: 700 x 550 of the scene, quality 80.
void BM_Render_JpegEncode(benchmark::State& state) {
    Scene& s = scene();
    s.mover->setPosition(100, 225);  // the same picture whichever benchmarks ran before
    BitmapData picture(700, 550, false, 0xFFFFFFFF);
    // Drawn once before the loop, so the timing covers the encoding alone.
    picture.draw(*s.stage);
    std::size_t bytes = 0;
    // Overwritten each time, so the counter shows the size of one JPEG and not a sum over
    // iterations.
    for (auto _ : state) bytes = JpegCodec::encode(picture, 80).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Render_JpegEncode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tov
