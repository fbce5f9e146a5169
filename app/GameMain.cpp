#include "app/GameMain.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Runtime.h"

namespace tov {

int GameMain::run(const CommandLine& options) {
    if (options.headless) return runHeadless(options);
    return runWindow(options);
}

int GameMain::runHeadless(const CommandLine& options) {
    Runtime runtime;
    int frames = options.frames.value_or(30);
    for (int i = 0; i < frames && !NativeApplication::instance().exitRequested(); ++i) {
        runtime.scheduler().advanceFrames(1);
    }
    runtime.exiting();
    return 0;
}

int GameMain::runWindow(const CommandLine& options) {
    (void)options;
    std::fprintf(stderr, "tovaleen: the window needs the compositor, which this build does not have yet; use --headless\n");
    return 1;
}

}  // namespace tov
