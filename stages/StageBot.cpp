#include "stages/StageBot.h"

#include <cstdio>
#include <filesystem>

#include "platform/host/Harness.h"

namespace tov {

void StageBot::prepare(const std::string& folder) {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
}

bool StageBot::shoot(Harness& harness, const std::string& folder, const std::string& name) {
    if (folder.empty()) return true;
    std::string path = (std::filesystem::path(folder) / name).string();
    if (harness.screenshot(path)) return true;
    std::fprintf(stderr, "tovaleen: cannot write %s\n", path.c_str());
    return false;
}

bool StageBot::shown(const DisplayObject& object) {
    for (const DisplayObject* at = &object; at; at = at->parent()) {
        if (!at->visible()) return false;
    }
    return true;
}

}  // namespace tov
