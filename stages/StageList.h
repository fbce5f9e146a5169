#pragma once
#include "stages/SceneRegistry.h"

namespace tov {

// The game's stages, in play order: each registers its scene and its bot. The list is called
// explicitly (a self-registering static in a static library would be dropped by the linker).
class StageList {
public:
    StageList() = delete;

    static void registerIn(SceneRegistry& registry);
    // The name of the stage the start screen's play button opens.
    static const char* first();
};

}  // namespace tov
