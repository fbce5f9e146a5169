#pragma once
#include "stages/SceneRegistry.h"

namespace tov {

class UIShowPage;

// The dress-up page ("game3") and the show page ("show") as scenes of the game, both over the
// dress-up scene. The dress-up bot opens every category in turn and puts one of its pictures on
// the mother (category-NN-NAME.png with the category open, dressed.png), taps show, then hosts
// the show page as the root does after the hand-over and plays it (show-slid-in.png), saving
// the picture and printing it; it passes only when the page handed over with work("show", 1, 1)
// and the save and the print succeeded. The show bot plays the show page alone the same way.
class DressUpStage {
public:
    static constexpr const char* kDressUp = "game3";
    static constexpr const char* kShow = "show";

    DressUpStage() = delete;

    static void registerIn(SceneRegistry& registry);
    static SceneBotResult autoplayDressUp(const SceneBotRun& run);
    static SceneBotResult autoplayShow(const SceneBotRun& run);
};

}  // namespace tov
