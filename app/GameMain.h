#pragma once
#include "app/CommandLine.h"

namespace tov {

// Wires the real services for a run of the binary and runs it.
class GameMain {
public:
    static int run(const CommandLine& options);
};

}  // namespace tov
