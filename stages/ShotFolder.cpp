#include "stages/ShotFolder.h"

#include <cstdio>
#include <filesystem>

namespace tov {

ShotFolder::ShotFolder(Harness& harness, std::string folder) : _harness(harness), _folder(std::move(folder)) {
    std::error_code ec;  // a folder that cannot be made fails the shots, not the run
    if (!_folder.empty()) std::filesystem::create_directories(_folder, ec);
}

void ShotFolder::shoot(const std::string& name) {
    if (_folder.empty()) return;
    std::string path = (std::filesystem::path(_folder) / name).string();
    if (_harness.screenshot(path)) return;
    std::fprintf(stderr, "tovaleen: cannot write %s\n", path.c_str());
    _written = false;
}

}  // namespace tov

namespace tov {

void ShotFolder::shootSettled(const std::string& name) {
    _harness.advanceFrames(kSettleFrames);
    shoot(name);
}

}  // namespace tov
