#pragma once
#include "app/CommandLine.h"

namespace tov {

// Wires the real services for a run of the binary and runs it.
class GameMain {
public:
    static int run(const CommandLine& options);

private:
    static int runHeadless(const CommandLine& options);
    static int runWindow(const CommandLine& options);
};

}  // namespace tov
