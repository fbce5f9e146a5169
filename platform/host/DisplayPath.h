#pragma once
#include <string_view>

#include "platform/core/DisplayObject.h"
#include "platform/core/Stage.h"

namespace tov {

// Finds a display object by a dotted path of instance names from the stage:
// "stage" is the stage, "root" its first child (the game's root scene), and each
// further part a child's name ("root.transitionMc.t3"). nullptr when any part is missing.
class DisplayPath {
public:
    static DisplayObject::Ptr find(Stage& stage, std::string_view path);
};

}  // namespace tov
