#pragma once
#include <functional>

#include "app/CommandLine.h"

namespace tov {

class FramePainter;
class Runtime;

// How a run's frames go: in a window on the desktop host until it closes, or headless for
// --frames frames, each made by frame(), followed by the --screenshot picture. The window's
// frames are drawn by painter.
class RunLoop {
public:
    static int window(Runtime& runtime, const CommandLine& options, FramePainter& painter, const char* title);
    static int headless(Runtime& runtime, const CommandLine& options, int defaultFrames,
                        const std::function<void()>& frame);
};

}  // namespace tov
