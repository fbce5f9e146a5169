#pragma once
#include <string>

namespace tov {

class DisplayObject;

// What the stage pages do alike with the root: hand over to the next stage through the stage
// map, lead a more-games button to the root's more-games action, and stop a clip's input.
class PageLinks {
public:
    PageLinks() = delete;

    // work(label, frame, stage) on the root's stage map; false, logged with `who`, without one.
    static bool handOver(DisplayObject& page, const std::string& label, int frame, int stage,
                         const char* who);
    // comingSoon(frame, stage) on the root's stage map, if there is one.
    static void comingSoon(DisplayObject& page, int frame, int stage);
    // The button's pointer-down calls the root's btnLinkHandler (the root found from the page).
    static void linkMoreGames(DisplayObject& page, DisplayObject* button);
    // The object and its children take no more pointer input.
    static void stopInput(DisplayObject& object);
};

}  // namespace tov
