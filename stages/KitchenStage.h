#pragma once
#include "stages/SceneRegistry.h"

namespace tov {

// The kitchen as a scene of the game (`--scene cooking`). Its bot plays it to the hand-over,
// writing a screenshot of each step (step-NN-WHAT.png: the thing in hand on its way to where the
// screen asks for it, or the point about to be tapped), of the finished table and of the
// hand-over; it passes only when the stage handed over to the third stage.
class KitchenStage {
public:
    static constexpr const char* kName = "cooking";

    KitchenStage() = delete;

    static void registerIn(SceneRegistry& registry);
    static SceneBotResult autoplay(const SceneBotRun& run);
};

}  // namespace tov
