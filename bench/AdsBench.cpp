// The frame cost of the ad-loading message and of the fade after an interstitial, against the
// plain frame of the same screen: the runtime's tick and the composition of the stage at
// 1280 x 768 with damage tracking, as the desktop host draws a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ads/Loading.h"
#include "platform/core/Log.h"
#include "platform/core/Shape.h"
#include "platform/host/Harness.h"
#include "platform/library/AssetPaths.h"
#include "platform/library/Library.h"
#include "platform/render/Compositor.h"

namespace tov {
namespace {

enum Case { kPlain, kPlainFullRepaint, kLoadingMessage, kFade };

struct AdScreen {
    Harness h;
    std::shared_ptr<Loading> loading;
    std::shared_ptr<Shape> cover;

    explicit AdScreen(int which) {
        Log::setEchoToStderr(false);
        auto result = Library::load(AssetPaths::at(std::filesystem::path(TOV_SOURCE_DIR) / "assets"));
        if (!result.library) throw std::runtime_error("the game's library has errors");
        Library::setShared(result.library);
        h.stage().addChild(result.library->createDrawn("StartScreen"));
        if (which < kLoadingMessage) return;
        loading = Loading::create();
        h.stage().addChild(loading);
        if (which < kFade) return;
        cover = std::make_shared<Shape>();
        cover->graphics().beginFill(0x000000);
        cover->graphics().drawRect(0, 0, Stage::kWidth, Stage::kHeight);
        cover->graphics().endFill();
        h.stage().addChild(cover);
    }
    ~AdScreen() { Library::setShared(nullptr); }

    // What the wrapper changes in frame n: the bar's scale over 90 frames, or both covers' opacity
    // as the linear 0.1 s fade takes them from 1 to 0 in three frames.
    void step(int n) {
        if (cover) {
            const double alpha = 1.0 - (n % 4) / 3.0;
            cover->setAlpha(alpha);
            loading->setAlpha(alpha);
        } else if (loading && loading->bar()) {
            loading->bar()->setScaleX((n % 91) / 90.0);
        }
    }
};

void BM_Ads_Frame(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    AdScreen screen(which);
    const int w = Stage::kWidth, h = Stage::kHeight;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    Compositor compositor;
    compositor.paint(screen.h.stage(), pixels.data(), w, h, w * 4);
    int n = 0;
    double drawn = 0;
    for (auto _ : state) {
        screen.step(++n);
        screen.h.advanceFrames(1);
        if (which == kPlainFullRepaint) compositor.invalidateAll();
        for (const Rect& r : compositor.paint(screen.h.stage(), pixels.data(), w, h, w * 4))
            drawn += r.width * r.height;
    }
    state.counters["drawn_share"] = drawn / (static_cast<double>(state.iterations()) * w * h);
}
BENCHMARK(BM_Ads_Frame)
    ->ArgName("case")
    ->Arg(kPlain)
    ->Arg(kPlainFullRepaint)
    ->Arg(kLoadingMessage)
    ->Arg(kFade)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tov
