#pragma once
#include "stages/SceneRegistry.h"

namespace tov {

// The check-up as a scene of the game (`--scene game2`). Its bot plays the six steps to the
// hand-over and writes start.png (the first tip), step-1-lotion.png and step-4-heart.png (tools
// at work), end.png (the final look) and handover.png; it passes only when the page handed
// over to the dress-up.
class CheckUpStage {
public:
    static constexpr const char* kName = "game2";

    CheckUpStage() = delete;

    static void registerIn(SceneRegistry& registry);
    static SceneBotResult autoplay(const SceneBotRun& run);
};

}  // namespace tov
