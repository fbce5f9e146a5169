#pragma once
#include <string>

#include "platform/host/Harness.h"

namespace tov {

// Where a stage bot writes its screenshots: made when needed; none (an empty name) writes
// nothing. A shot that cannot be written is reported and fails the run, not the play.
class ShotFolder {
public:
    ShotFolder(Harness& harness, std::string folder);

    static constexpr int kSettleFrames = 24;  // zooms, slides and flashes finish

    void shoot(const std::string& name);
    // Lets the screen settle first.
    void shootSettled(const std::string& name);
    // Whether every shot so far was written.
    bool written() const { return _written; }

private:
    Harness& _harness;
    std::string _folder;
    bool _written = true;
};

}  // namespace tov
