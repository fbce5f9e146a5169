// A whole-scene zoom on the game's own art: the salon scene, as the library draws it, scaled
// 1 -> 1.6 about the stage's centre over 15 frames at 1920 x 1080 through the compositor, the
// way the salon's and kitchen's zoom transitions draw. Every frame of the tween is timed, and the
// frames after it, until the scene is drawn sharp at its new scale (the rasters of its large art
// are made in bands over several frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/library/Library.h"
#include "platform/render/ArtCache.h"
#include "platform/render/Compositor.h"

namespace tov {
namespace {

constexpr int kFrames = 15;
constexpr double kTo = 1.6;

struct ZoomScene {
    std::shared_ptr<Library> library;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> zoom = std::make_shared<Sprite>();

    ZoomScene() {
        Log::setEchoToStderr(false);
        auto result = Library::load(AssetPaths::at(std::filesystem::path(TOV_SOURCE_DIR) / "assets"));
        if (!result.library) throw std::runtime_error("the game's library has errors");
        library = result.library;
        zoom->addChild(library->createDrawn("HairSalonScene"));
        stage->addChild(zoom);
    }

    void scale(double s) {
        zoom->setScaleX(s);
        zoom->setScaleY(s);
        zoom->setPosition(Stage::kWidth / 2.0 * (1 - s), Stage::kHeight / 2.0 * (1 - s));
    }
};

double millisecondsOf(Compositor& compositor, const Stage& stage, std::vector<std::uint32_t>& pixels, int w,
                      int h) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(compositor.paint(stage, pixels.data(), w, h, w * 4));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration starts from an empty art cache and one untimed frame at scale 1, as a zoom
// that starts on a screen just shown; the time is the 15 frames of the tween. settle_ms is all
// the frames after it until the art is sharp (settle_frames of them, the slowest
// settle_worst_ms). rest_ms is a whole frame redrawn from the cache at scale 1, what moving the
// whole scene costs.
void BM_Render_ZoomTween(benchmark::State& state) {
    static ZoomScene scene;
    const int w = 1920, h = 1080;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    std::vector<double> frames(kFrames, 0.0);
    double worst = 0, settle = 0, settleWorst = 0, rest = 0;
    std::uint64_t misses = 0, settleFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Compositor compositor;
        ArtCache::shared().clear();
        scene.scale(1);
        compositor.paint(*scene.stage, pixels.data(), w, h, w * 4);
        compositor.invalidateAll();
        rest += millisecondsOf(compositor, *scene.stage, pixels, w, h);
        std::uint64_t missesBefore = ArtCache::shared().misses();
        state.ResumeTiming();
        for (int f = 1; f <= kFrames; ++f) {
            scene.scale(1 + (kTo - 1) * f / kFrames);
            double ms = millisecondsOf(compositor, *scene.stage, pixels, w, h);
            frames[f - 1] += ms;
            worst = std::max(worst, ms);
        }
        state.PauseTiming();
        misses += ArtCache::shared().misses() - missesBefore;
        // The frame after the tween, then those until the rasters on their way are made.
        do {
            double ms = millisecondsOf(compositor, *scene.stage, pixels, w, h);
            settle += ms;
            settleWorst = std::max(settleWorst, ms);
            ++settleFrames;
        } while (ArtCache::shared().busy());
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    for (int f = 0; f < kFrames; ++f)
        state.counters[(f < 9 ? "f0" : "f") + std::to_string(f + 1) + "_ms"] = frames[f] / n;
    state.counters["worst_ms"] = worst;
    state.counters["settle_ms"] = settle / n;
    state.counters["settle_worst_ms"] = settleWorst;
    state.counters["settle_frames"] = static_cast<double>(settleFrames) / n;
    state.counters["rest_ms"] = rest / n;
    state.counters["tween_misses"] = static_cast<double>(misses) / n;
    state.counters["cache_MiB"] = static_cast<double>(ArtCache::shared().bytes()) / (1 << 20);
}
BENCHMARK(BM_Render_ZoomTween)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tov
