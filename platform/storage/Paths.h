#pragma once
#include <filesystem>

namespace tov {

// The folders the game reads and writes. Each has a desktop default and can be fixed
// (the --data-dir option, tests). Nothing is created here: writers create what they need.
class Paths {
public:
    // Storage objects, private files and the log: $XDG_DATA_HOME/tovaleen, else
    // ~/.local/share/tovaleen.
    static std::filesystem::path dataDir();
    // The application's private folder: the data folder.
    static std::filesystem::path privateDir();
    // The XDG documents folder (XDG_DOCUMENTS_DIR in user-dirs.dirs), else ~/Documents.
    static std::filesystem::path documentsDir();
    // The user's home folder.
    static std::filesystem::path userDir();

    // An empty path goes back to the default.
    static void setDataDir(const std::filesystem::path& dir);
    static void setDocumentsDir(const std::filesystem::path& dir);
    static void setUserDir(const std::filesystem::path& dir);
    static void resetOverrides();
};

}  // namespace tov
