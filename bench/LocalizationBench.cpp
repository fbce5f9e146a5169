#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "localization/GameLanguageList.h"
#include "localization/LocalizationGAMETITLE.h"
#include "localization/PackagedTable.h"
#include "localization/PangoLocField.h"
#include "localization/TextFieldLocField.h"
#include "localization/TextFitter.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/library/AssetPaths.h"
#include "platform/library/Library.h"
#include "platform/render/TextField.h"
#include "platform/storage/Paths.h"
// The literal reference fitting of the tests, built here to compare its cost.
#include "tests/localization/ReferenceFitting.cpp"

namespace tov {
namespace {

struct Sample {
    const char* language;
    const char* text;  // 60 characters
};

const Sample kSamples[] = {
    {"en", "If you enjoy this game, please take a moment to rate it now!"},
    {"ar", "إذا أعجبتك هذه اللعبة، خصص لحظة لتقييمها الآن. شكرًا لدعمكم!"},
    {"th", "ถ้าคุณชอบเกมนี้ โปรดสละเวลาสักครู่เพื่อให้คะแนนเกมของเรานะคะ"},
};

void timeFit(benchmark::State& state, const LocField& field, const Sample& sample) {
    for (auto _ : state) {
        auto fit = TextFitter::fit(field, sample.text, 2, 22, 1.0);
        benchmark::DoNotOptimize(fit);
    }
    state.SetLabel(sample.language);
}

// One 60-character text into a 200 x 60 field drawn at size 20, at most 2 lines, sizes from 21
// down, as locText fits it.
void BM_Localization_FitSixtyChars(benchmark::State& state) {
    const auto& sample = kSamples[state.range(0)];
    PangoLocField field(200, 60, 20, sample.language);
    timeFit(state, field, sample);
}
BENCHMARK(BM_Localization_FitSixtyChars)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The same fit on a text field of the display tree, as the game's labels are fitted.
void BM_Localization_FitSixtyCharsOnTextField(benchmark::State& state) {
    const auto& sample = kSamples[state.range(0)];
    auto textField = std::make_shared<TextField>();
    TextFormat format = TextFormat::defaults();
    format.font = "Noto Sans";
    format.size = 20;
    textField->setDefaultTextFormat(format);
    textField->setBoxSize(200, 60);
    textField->setLanguage(sample.language);
    TextFieldLocField field(textField);
    timeFit(state, field, sample);
}
BENCHMARK(BM_Localization_FitSixtyCharsOnTextField)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The same fit done literally on the field: every trial sets the text and measures it whole.
void BM_Localization_FitSixtyCharsReference(benchmark::State& state) {
    const auto& sample = kSamples[state.range(0)];
    PangoLocField field(200, 60, 20, sample.language);
    for (auto _ : state) {
        field.setBoldSize(20);
        ReferenceFitting::writeInArea(field, sample.text, 2, 21, false, 0);
        benchmark::DoNotOptimize(field.text());
    }
    state.SetLabel(sample.language);
}
BENCHMARK(BM_Localization_FitSixtyCharsReference)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

class SwitchableTable : public LocalizationGAMETITLE {
public:
    using Localization::changeLang;
};

// 60 fields on record (the shown keys in buttons, labels and dialog lines), then one change of
// language per iteration, cycling through English, German, Arabic and Thai. Includes storing
// the choice (an atomic write of the storage object). Argument 1 draws the language picker with
// the game's library, as in the game: its 27 button names and the box's name are re-fitted too.
void BM_Localization_LanguageChange(benchmark::State& state) {
    bool drawnPicker = state.range(0) == 1;
    if (drawnPicker) {
        auto loaded = Library::load(AssetPaths::at(std::filesystem::path(TOV_SOURCE_DIR) / "assets"));
        if (!loaded.library) {
            state.SkipWithError("the game's library has errors");
            return;
        }
        Library::setShared(loaded.library);
    }
    Log::setEchoToStderr(false);
    auto data = std::filesystem::temp_directory_path() / "tov-loc-bench";
    std::filesystem::create_directories(data);
    Paths::setDataDir(data);
    PackagedTable::setFolder(TOV_SOURCE_DIR "/assets/text");
    Device device;
    Device::setCurrent(&device);
    {
        SwitchableTable table;
        const char* keys[] = {"IDS_TR_PLAY",    "IDS_TR_NEXT",      "IDS_TR_MORE_GAMES",    "IDS_TR_REPLAY",
                              "IDS_TR_SAVE",    "IDS_TR_PRINT",     "IDS_TR_SHOW",          "IDS_TR_RESET",
                              "IDS_TR_AWESOME", "IDS_TR_WELL_DONE", "IDS_TR_EXIT_THE_GAME", "IDS_TR_LOADING"};
        const double boxes[][2] = {{200, 60}, {120, 40}, {300, 30}, {160, 50}, {90, 90}};
        std::vector<std::shared_ptr<PangoLocField>> fields;
        for (const auto& key : keys) {
            for (const auto& box : boxes) {
                auto tf = std::make_shared<PangoLocField>(box[0], box[1], 20);
                table.locText(tf, key, 2, true, Localization::CASE_UP);
                fields.push_back(tf);
            }
        }
        const std::size_t cycle[] = {1, 10, 18, 20};  // en_uk, de, ar, th
        std::size_t step = 0;
        for (auto _ : state) {
            const auto& lang = table.languages()[cycle[step++ % 4]];
            // Shaping follows the language, as the text engine's language does in the game.
            for (auto& tf : fields)
                tf->setLanguage(GameLanguageList::entries()[cycle[(step - 1) % 4]].shaping);
            table.changeLang(lang);
        }
        state.counters["fields"] = static_cast<double>(fields.size());
        state.SetLabel(drawnPicker ? "drawn picker" : "no picker drawing");
    }
    Library::setShared(nullptr);
    Device::setCurrent(nullptr);
    Paths::resetOverrides();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Localization_LanguageChange)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The game's string table made as at start: 27 tables decoded, the start language chosen and
// stored, and the picker drawn with the game's library, its 27 names fitted (the library itself
// is loaded once, outside the loop).
void BM_Localization_GameTableStart(benchmark::State& state) {
    Log::setEchoToStderr(false);
    auto data = std::filesystem::temp_directory_path() / "tov-loc-bench-start";
    std::filesystem::create_directories(data);
    Paths::setDataDir(data);
    PackagedTable::setFolder(TOV_SOURCE_DIR "/assets/text");
    Device device;
    Device::setCurrent(&device);
    auto loaded = Library::load(AssetPaths::at(std::filesystem::path(TOV_SOURCE_DIR) / "assets"));
    if (!loaded.library) {
        state.SkipWithError("the game's library has errors");
    } else {
        Library::setShared(loaded.library);
        for (auto _ : state) {
            LocalizationGAMETITLE table;
            benchmark::DoNotOptimize(table.langNow());
        }
    }
    Library::setShared(nullptr);
    Device::setCurrent(nullptr);
    Paths::resetOverrides();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Localization_GameTableStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tov
