#include "platform/library/AssetPaths.h"

#include <cstdlib>

namespace tov {

AssetPaths AssetPaths::at(const std::filesystem::path& root) {
    return {root / "library", root / "art", root / "sounds" / "manifest.json", root / "text"};
}

AssetPaths AssetPaths::game() {
    if (const char* assets = std::getenv("TOV_ASSET_DIR"); assets && *assets) return at(assets);
    if (const char* source = std::getenv("TOV_SOURCE_DIR"); source && *source)
        return at(std::filesystem::path(source) / "assets");
    return at("assets");
}

}  // namespace tov
