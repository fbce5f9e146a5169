#pragma once
#include "stages/SceneRegistry.h"

namespace tov {

// The hair salon as a scene of the game (`--scene hairsalon`). Its bot plays it to the
// hand-over, writing a screenshot of each step (step-NN-TOOL.png, the tool on its way to where
// the screen asks for it), of the finished look and of the hand-over; it passes only when the
// stage handed over to the kitchen.
class HairSalonStage {
public:
    static constexpr const char* kName = "hairsalon";

    HairSalonStage() = delete;

    static void registerIn(SceneRegistry& registry);
    static SceneBotResult autoplay(const SceneBotRun& run);
};

}  // namespace tov
