#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Timeline.h"

namespace tov {

// One element placed on a keyframe, as the file gives it: what it refers to and where it is
// written, for the checks made after every file is read.
struct ElementUse {
    enum class Kind { Art, Field, Symbol };
    Kind kind = Kind::Art;
    std::string name;    // instance name, "" when it has none
    std::string target;  // the symbol's linkage name, or the art as "file#id"
    std::string where;   // "file:line:column"
};

// A symbol of the library: a linkage name and the timeline its instances are built from.
struct SymbolDef {
    std::string linkage;
    std::string where;
    bool autoplay = true;  // false: instances are built stopped on frame 1
    std::shared_ptr<Timeline> timeline;
    std::vector<ElementUse> uses;  // every element of every keyframe, in file order
};

}  // namespace tov
