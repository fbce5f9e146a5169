// The dress-up and show pages on the game's own art. A whole frame of the dress-up page at
// 1920 x 1080 with all eight layers set, drawn through the compositor from an empty art cache
// (the first frame after the page is shown) and again from the cache (any later full redraw);
// and the show page's save, from the tap on its button to the bytes handed to the save dialog
// (hiding the page, drawing the 700 x 550 picture, encoding the JPEG).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "platform/render/ArtCache.h"
#include "platform/render/Compositor.h"
#include "stages/DressUpScene.h"
#include "stages/StandInRoot.h"
#include "stages/UIShowPage.h"

namespace tov {
namespace {

using Clock = std::chrono::steady_clock;

// Every layer on a picture, the hair's behind and in front.
const GameData::Record kAllLayers{0, 3, 2, 2, 1, 2, 1, 1, 1};

std::shared_ptr<Library> gameLibrary() {
    static std::shared_ptr<Library> library = [] {
        Log::setEchoToStderr(false);
        auto result = Library::load(AssetPaths::at(std::filesystem::path(TOV_SOURCE_DIR) / "assets"));
        if (!result.library) throw std::runtime_error("the game's library has errors");
        return result.library;
    }();
    return library;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_DressUp_FullFrame(benchmark::State& state) {
    auto stage = std::make_shared<Stage>();
    auto root = std::make_shared<StandInRoot>();
    auto scene = gameLibrary()->create(DressUpScene::kLinkage);
    DressUpScene::apply(*scene, kAllLayers);
    root->setBgMc(scene);
    root->host(gameLibrary()->createDrawn("UIGamePage3"));
    stage->addChild(root);
    const int w = 1920, h = 1080;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    double cold = 0, warm = 0;
    for (auto _ : state) {
        Compositor compositor;
        ArtCache::shared().clear();
        auto start = Clock::now();
        benchmark::DoNotOptimize(compositor.paint(*stage, pixels.data(), w, h, w * 4));
        cold += millisecondsSince(start);
        compositor.invalidateAll();
        start = Clock::now();
        benchmark::DoNotOptimize(compositor.paint(*stage, pixels.data(), w, h, w * 4));
        warm += millisecondsSince(start);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = cold / n;
    state.counters["full_redraw_ms"] = warm / n;
}
BENCHMARK(BM_DressUp_FullFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Notes when the bytes arrive and answers at once.
class TimedSaveDialog : public SaveDialog {
public:
    void save(std::vector<std::uint8_t> bytes, const std::string&, Done done) override {
        handedOver = Clock::now();
        size = bytes.size();
        done({true, "bench", ""});
    }
    Clock::time_point handedOver;
    std::size_t size = 0;
};

void BM_Show_SaveTapToBytes(benchmark::State& state) {
    Harness harness;
    TimedSaveDialog dialog;
    SaveDialog::setCurrent(&dialog);
    auto root = std::make_shared<StandInRoot>();
    auto scene = gameLibrary()->create(DressUpScene::kLinkage);
    DressUpScene::apply(*scene, kAllLayers);
    root->setBgMc(scene);
    auto page = std::dynamic_pointer_cast<UIShowPage>(gameLibrary()->create(UIShowPage::kLinkage));
    if (!page) throw std::runtime_error("no show page");
    root->host(page);
    harness.stage().addChild(root);
    harness.advanceMs(2000);  // slid in
    Point at = harness.centreOf(*page->getChildByName("saveBtn"));
    double total = 0, first = -1;
    for (auto _ : state) {
        auto start = Clock::now();
        harness.tap(at.x, at.y);
        double ms = std::chrono::duration<double, std::milli>(dialog.handedOver - start).count();
        if (first < 0) first = ms;
        total += ms;
        if (page->busy()) throw std::runtime_error("the save did not end");
    }
    // The first save also draws the scene's art for the first time; later ones find it cached.
    state.counters["first_tap_ms"] = first;
    state.counters["tap_to_bytes_ms"] = total / static_cast<double>(state.iterations());
    state.counters["jpeg_KiB"] = static_cast<double>(dialog.size) / 1024;
    harness.stage().removeChildren();
    SaveDialog::setCurrent(nullptr);
}
BENCHMARK(BM_Show_SaveTapToBytes)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace tov
