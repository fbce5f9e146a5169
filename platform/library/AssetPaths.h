#pragma once
#include <filesystem>

namespace tov {

// Where the packaged assets lie, all below one root folder.
struct AssetPaths {
    std::filesystem::path library;
    std::filesystem::path art;
    std::filesystem::path soundManifest;
    std::filesystem::path textTables;

    static AssetPaths at(const std::filesystem::path& root);
    // The game's: below $TOV_ASSET_DIR, else $TOV_SOURCE_DIR/assets, else assets below the
    // working folder.
    static AssetPaths game();
};

}  // namespace tov
