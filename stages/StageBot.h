#pragma once
#include <cstddef>
#include <string>

#include "stages/StageTransition.h"

namespace tov {

class DisplayObject;
class GameRoot;
class Harness;

// What every stage's bot does alike: screenshots into the run's folder and reading whether a
// clip is on show.
class StageBot {
public:
    StageBot() = delete;

    // Makes the folder ("" for none); a folder that cannot be made fails the shots, not the run.
    static void prepare(const std::string& folder);
    // Writes folder/name; true when written or when there is no folder, false (told on stderr)
    // when it cannot be written.
    static bool shoot(Harness& harness, const std::string& folder, const std::string& name);
    // The object and every parent of it are visible.
    static bool shown(const DisplayObject& object);
    // On a stand-in root, what the stage map does once its cover has slid away (FULL_OUT); the
    // game's own map waits for its tile's tap, which the game's bot has given before the stage's.
    static void uncover(GameRoot& root);
    // How many hand-overs the root's map has made so far.
    static std::size_t handovers(GameRoot& root);
    // The play made exactly one hand-over since the count before, the one expected.
    static bool handedOverOnce(GameRoot& root, std::size_t before, const StageHandover& expected);
};

}  // namespace tov
