#pragma once
#include <vector>

#include "app/ShellHost.h"

namespace tov::test {

// The root scene's shell as the dialog and the curtain see it, recording the sound switch.
class FakeShellHost : public ShellHost {
public:
    void activateSound(bool activate) override { sound.push_back(activate); }
    int rootFrame() const override { return frame; }

    // Every activateSound call, in order.
    std::vector<bool> sound;
    int frame = 3;
};

}  // namespace tov::test
