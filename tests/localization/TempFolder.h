#pragma once
#include <filesystem>
#include <random>
#include <string>

namespace tov {

// A fresh folder below the system temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        auto base = std::filesystem::temp_directory_path();
        do {
            _path = base / ("tov-loc-" + std::to_string(seed()));
        } while (!std::filesystem::create_directory(_path));
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace tov
