/*
 * Turns a set-up runtime into a process exit status, either through an SDL host or by calling a
 * frame function a fixed number of times.
 */
#include "app/RunLoop.h"

#include <cstdio>
#include <exception>

#include "platform/core/Runtime.h"
#include "platform/host/SdlHost.h"
#include "platform/render/Screenshot.h"

namespace tov {

int RunLoop::window(Runtime& runtime, const CommandLine& options, FramePainter& painter, const char* title) {
    try {
        SdlHost host(runtime, painter, {options.width, options.height, options.fullScreen, title});
        return host.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovaleen: %s\n", e.what());
        return 1;
    }
}

int RunLoop::headless(Runtime& runtime, const CommandLine& options, int defaultFrames,
                      const std::function<void()>& frame) {
    // A given count wins even when it is 0: the default stands in only for an absent option.
    const int frames = options.frames.value_or(defaultFrames);
    runtime.stage().setDrawnSize(options.width, options.height);
    for (int i = 0; i < frames; ++i) frame();
    // Runs even when no frame was made, and before the picture is written.
    runtime.exiting();
    if (!options.screenshot.empty() &&
        !Screenshot::writePng(runtime.stage(), options.screenshot, options.width, options.height))
        return 1;
    return 0;
}

}  // namespace tov
