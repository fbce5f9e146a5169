// Symbol library costs: loading the game's whole library at start (every file read and
// checked, every SVG file it uses parsed once) and building instances from it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/library/Library.h"

namespace tov {
namespace {

AssetPaths gameAssets() {
    return AssetPaths::at(std::filesystem::path(TOV_SOURCE_DIR) / "assets");
}

std::shared_ptr<Library> loadOrThrow() {
    auto result = Library::load(gameAssets());
    if (!result.library) throw std::runtime_error("the game's library has errors: " + result.errors.front());
    return result.library;
}

void BM_Library_LoadAll(benchmark::State& state) {
    Log::setEchoToStderr(false);
    std::size_t symbols = 0;
    for (auto _ : state) {
        auto library = loadOrThrow();
        symbols = library->symbols().size();
        benchmark::DoNotOptimize(library);
    }
    state.counters["symbols"] = static_cast<double>(symbols);
}
BENCHMARK(BM_Library_LoadAll)->Unit(benchmark::kMillisecond);

// One instance of the largest symbol (the one that builds most objects), as drawn.
void BM_Library_CreateLargest(benchmark::State& state) {
    Log::setEchoToStderr(false);
    auto library = loadOrThrow();
    std::string largest;
    for (const auto& def : library->symbols()) {
        if (largest.empty() || library->objectBound(def.linkage) > library->objectBound(largest))
            largest = def.linkage;
    }
    for (auto _ : state) {
        auto clip = library->createDrawn(largest);
        benchmark::DoNotOptimize(clip);
    }
    state.SetLabel(largest);
    state.counters["objectBound"] = static_cast<double>(library->objectBound(largest));
}
BENCHMARK(BM_Library_CreateLargest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tov
