#pragma once
#include "stages/SceneRegistry.h"

namespace tov {

// The item search as a scene of the game (`--scene game1`). Its bot uncovers the page as the
// stage map would, plays it to the hand-over and writes start.png (the opening tip),
// middle.png (zoomed in and dragged), end.png (all found) and handover.png; it passes only when
// the page handed over to the check-up.
class ItemSearchStage {
public:
    static constexpr const char* kName = "game1";

    ItemSearchStage() = delete;

    static void registerIn(SceneRegistry& registry);
    static SceneBotResult autoplay(const SceneBotRun& run);
};

}  // namespace tov
