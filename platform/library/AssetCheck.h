#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/library/AssetPaths.h"
#include "platform/library/LinkageRegistry.h"
#include "platform/library/TextTableCheck.h"

namespace tov {

// Loads the whole library and checks it against what the registered clip classes declare
// they need (ClipRequirements): their symbol, its named children and frame labels, their
// sounds in the sound manifest and their packaged text tables. Every sound of the manifest
// must be a readable WAV file in the format of the game's sounds, and every text table (those
// the classes declare and those given) a well-formed table with the keys asked for. Each
// problem is one line, with the file and position where there is one.
class AssetCheck {
public:
    // The format the sound generator writes and the game's sounds keep.
    static constexpr int kSoundRate = 22050;
    static constexpr int kSoundChannels = 1;

    static std::vector<std::string> problems(const AssetPaths& paths, const LinkageRegistry& registry,
                                             const std::vector<TextTableCheck::Table>& tables = {});
    // The game's assets and classes, and the tables the game reads; the problems and a summary
    // go to out. 0 when all is in place.
    static int run(std::ostream& out, const std::vector<TextTableCheck::Table>& tables);
};

}  // namespace tov
