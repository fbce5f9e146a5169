// The more-games panel: a frame while the list scrolls with all rows shown (the runtime's tick and
// the composition of the stage at 1280 x 768 with damage tracking, as the desktop host draws a
// frame), and its first showing from the cache of an earlier run (reading the list, the 20 records
// and their icons, decoding the icons, opening the panel and painting its first frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Stage.h"
#include "platform/host/Harness.h"
#include "platform/library/AssetPaths.h"
#include "platform/library/Library.h"
#include "platform/render/BitmapData.h"
#include "platform/render/Compositor.h"
#include "platform/storage/Paths.h"
#include "promo/MoreGamesApp.h"

namespace tov {
namespace {

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr int kGames = 20;
constexpr int kIconSide = 192;

// A data folder holding the cache of a run that showed 20 games with their icons.
struct CachedPanel {
    std::filesystem::path folder;
    Harness h;

    CachedPanel() : folder(std::filesystem::temp_directory_path() / "tov-promo-bench") {
        Log::setEchoToStderr(false);
        std::filesystem::remove_all(folder);
        Paths::setDataDir(folder / "data");
        Paths::setDocumentsDir(folder / "documents");
        auto result = Library::load(AssetPaths::at(std::filesystem::path(TOV_SOURCE_DIR) / "assets"));
        if (!result.library) throw std::runtime_error("the game's library has errors");
        Library::setShared(result.library);
        MoreGamesCache cache(kKey);
        std::vector<std::string> keys;
        for (int i = 1; i <= kGames; ++i) {
            GameInfo info({.campaignId = 7,
                           .gameId = i,
                           .title = "Game number " + std::to_string(i),
                           .icon = "http://127.0.0.1:1/icon.png",
                           .iconLastUpdate = "100",
                           .featured = i % 5 == 0});
            info.icon_loaded = true;
            BitmapData icon(kIconSide, kIconSide, false,
                            0xFF000000u | static_cast<std::uint32_t>(i * 0x0B1D3F));
            cache.writeInfo(info);
            cache.writeIcon(info, icon);
            keys.push_back(info.key());
        }
        cache.writeList(keys);
    }
    ~CachedPanel() {
        Library::setShared(nullptr);
        Paths::resetOverrides();
        std::filesystem::remove_all(folder);
    }

    std::unique_ptr<MoreGamesApp> open() {
        auto panel = std::make_unique<MoreGamesApp>(kKey, nullptr, nullptr);
        panel->waitForDecoding();
        h.advanceFrames(1);
        panel->show(h.stage());
        return panel;
    }
};

struct Screen {
    std::vector<std::uint32_t> pixels =
        std::vector<std::uint32_t>(static_cast<std::size_t>(Stage::kWidth) * Stage::kHeight);
    Compositor compositor;
    double paint(Stage& stage) {
        double drawn = 0;
        for (const Rect& r :
             compositor.paint(stage, pixels.data(), Stage::kWidth, Stage::kHeight, Stage::kWidth * 4))
            drawn += r.width * r.height;
        return drawn;
    }
};

void BM_Promo_ScrollFrame(benchmark::State& state) {
    CachedPanel cached;
    auto panel = cached.open();
    Screen screen;
    screen.paint(cached.h.stage());
    // A finger held on the list, moving 20 pixels a frame, turning at either end.
    double y = 400;
    double dy = -20;
    cached.h.pointerDown(640, y);
    double drawn = 0;
    for (auto _ : state) {
        if (y < 120 || y > 700) dy = -dy;
        y += dy;
        cached.h.pointerMove(640, y);
        cached.h.advanceFrames(1);
        drawn += screen.paint(cached.h.stage());
    }
    cached.h.pointerUp(640, y);
    state.counters["drawn_share"] =
        drawn / (static_cast<double>(state.iterations()) * Stage::kWidth * Stage::kHeight);
}
BENCHMARK(BM_Promo_ScrollFrame)->Unit(benchmark::kMillisecond);

void BM_Promo_FirstShowFromCache(benchmark::State& state) {
    CachedPanel cached;
    for (auto _ : state) {
        Screen screen;
        auto panel = cached.open();
        screen.paint(cached.h.stage());
        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Promo_FirstShowFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tov
