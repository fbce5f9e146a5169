/*
 * Finds the asset root by trying the environment, the installed layout and the build's source tree
 * in turn, then derives the library, art, sound and text paths from that one root.
 */
#include "platform/library/AssetPaths.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "tov/BuildConfig.h"

namespace tov {
namespace {

// An empty variable counts as unset, so the search goes on to the next candidate.
std::filesystem::path fromEnvironment(const char* name, const char* below = "") {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    return std::filesystem::path(value) / below;
}

// A program at /opt/tov/bin/game gives /opt/tov/share/tovaleen/assets; a failed link read gives an
// empty path, which holdsLibrary() turns down.
std::filesystem::path installed() {
    std::error_code ec;
    auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return {};
    return program.parent_path().parent_path() / "share" / "tovaleen" / "assets";
}

bool holdsLibrary(const std::filesystem::path& root) {
    std::error_code ec;
    return !root.empty() && std::filesystem::is_directory(root / "library", ec);
}

}  // namespace

AssetPaths AssetPaths::at(const std::filesystem::path& root) {
    return {root, root / "library", root / "art", root / "sounds" / "manifest.json", root / "text"};
}

AssetPaths AssetPaths::game() {
    return at(gameRoot());
}

std::filesystem::path AssetPaths::gameRoot() {
    // An explicit setting wins even when the folder is wrong: the game then reports what is
    // missing there instead of quietly taking other assets.
    if (auto setting = fromEnvironment("TOV_ASSET_DIR"); !setting.empty()) return setting;
    // Taken without looking for the library folder, just like the setting above.
    if (auto source = fromEnvironment("TOV_SOURCE_DIR", "assets"); !source.empty()) return source;
    for (const auto& candidate : {installed(), std::filesystem::path(build::kSourceAssets)}) {
        if (holdsLibrary(candidate)) return candidate;
    }
    // Relative, so it depends on the working folder.
    return "assets";
}

}  // namespace tov
