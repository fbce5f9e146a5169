#pragma once
#include <csignal>

namespace tov {

// While it lives, SIGINT (Ctrl+C in the terminal) and SIGTERM ask the run to stop instead of
// killing the process, whatever the process inherited for them: a game started from a script
// in the background begins with SIGINT ignored, and SDL only takes a signal left at its
// default. The host looks at takeRequest() between frames and ends the run as closing the
// window does. The handling the process had before comes back when it is destroyed.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once for every stop asked since the last call.
    bool takeRequest();

private:
    struct sigaction _previousInt {};
    struct sigaction _previousTerm {};
};

}  // namespace tov
