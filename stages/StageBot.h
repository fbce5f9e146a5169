#pragma once
#include <string>

namespace tov {

class DisplayObject;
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
};

}  // namespace tov
