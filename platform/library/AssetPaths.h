#pragma once
#include <filesystem>

namespace tov {

// Where the packaged assets lie, all below one root folder.
struct AssetPaths {
    std::filesystem::path root;
    std::filesystem::path library;
    std::filesystem::path art;
    std::filesystem::path soundManifest;
    std::filesystem::path textTables;

    static AssetPaths at(const std::filesystem::path& root);
    // The game's, below gameRoot().
    static AssetPaths game();
    // The first of: $TOV_ASSET_DIR; $TOV_SOURCE_DIR/assets; share/tovaleen/assets beside the
    // program's bin folder (an installed game); the assets of the source tree the program was
    // built from; assets below the working folder. A candidate counts when it holds the
    // library folder, so the game finds its assets from any working folder.
    static std::filesystem::path gameRoot();
};

}  // namespace tov
