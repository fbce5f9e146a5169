#include "stages/StageBot.h"

#include <cstdio>
#include <filesystem>

#include "platform/host/Harness.h"
#include "stages/GameRoot.h"
#include "stages/StandInRoot.h"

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

void StageBot::uncover(GameRoot& root) {
    if (auto* standIn = dynamic_cast<StandInRoot*>(&root)) standIn->card().uncover();
}

std::size_t StageBot::handovers(GameRoot& root) {
    StageTransition* map = root.transitionMc();
    return map ? map->handovers().size() : 0;
}

bool StageBot::handedOverOnce(GameRoot& root, std::size_t before, const StageHandover& expected) {
    StageTransition* map = root.transitionMc();
    if (!map) return false;
    const auto& calls = map->handovers();
    return calls.size() == before + 1 && calls.back() == expected;
}

}  // namespace tov
