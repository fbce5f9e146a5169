#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/library/AssetPaths.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

// Loads the whole library and checks it against what the registered clip classes declare
// they need (ClipRequirements): their symbol, its named children and frame labels, their
// sounds in the sound manifest and their packaged text tables. Each problem is one line,
// with the library file and position where there is one.
class AssetCheck {
public:
    static std::vector<std::string> problems(const AssetPaths& paths, const LinkageRegistry& registry);
    // The game's assets and classes; the problems and a summary go to out. 0 when all is in place.
    static int run(std::ostream& out);
};

}  // namespace tov
