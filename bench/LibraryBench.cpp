// Symbol library costs: loading the game's whole library at start (every file read and
// checked, every SVG file it uses parsed once) and building instances from it.
#include <benchmark/benchmark.h>
#include <unistd.h>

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

std::shared_ptr<Library> loadOrThrow(const AssetPaths& paths = gameAssets()) {
    auto result = Library::load(paths);
    if (!result.library) throw std::runtime_error("the game's library has errors: " + result.errors.front());
    return result.library;
}

void loadAll(benchmark::State& state, const AssetPaths& paths) {
    Log::setEchoToStderr(false);
    std::size_t symbols = 0;
    for (auto _ : state) {
        auto library = loadOrThrow(paths);
        symbols = library->symbols().size();
        benchmark::DoNotOptimize(library);
    }
    state.counters["symbols"] = static_cast<double>(symbols);
}

void BM_Library_LoadAll(benchmark::State& state) {
    loadAll(state, gameAssets());
}
BENCHMARK(BM_Library_LoadAll)->Unit(benchmark::kMillisecond);

// The same library without the kitchen's pages 3 to 5 (their file, and so their two art files,
// which nothing else uses): the difference to LoadAll is their share of the load.
void BM_Library_LoadWithoutKitchenPages(benchmark::State& state) {
    namespace fs = std::filesystem;
    AssetPaths paths = gameAssets();
    const fs::path folder = fs::temp_directory_path() / ("tov-bench-library-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(paths.library))
        if (entry.path().filename() != "kitchen_pages.json")
            fs::copy_file(entry.path(), folder / entry.path().filename());
    paths.library = folder;
    loadAll(state, paths);
    fs::remove_all(folder);
}
BENCHMARK(BM_Library_LoadWithoutKitchenPages)->Unit(benchmark::kMillisecond);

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
