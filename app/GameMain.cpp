#include "app/GameMain.h"

#include <cstdio>
#include <iostream>

#include "app/ConsentDemo.h"
#include "app/PlatformSetup.h"
#include "app/SceneRunner.h"
#include "platform/core/Log.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Runtime.h"
#include "platform/host/CompositorPainter.h"
#include "platform/host/SdlHost.h"
#include "platform/library/AssetCheck.h"
#include "platform/library/ContactSheet.h"
#include "platform/library/Library.h"
#include "platform/render/Screenshot.h"

namespace tov {

int GameMain::run(const CommandLine& options) {
    PlatformSetup platform(options);
    if (options.checkAssets) return AssetCheck::run(std::cout);
    if (!options.contactSheet.empty()) return ContactSheet::run(options.contactSheet, std::cout);
    if (!Library::installGameLibrary(std::cerr)) return 1;
    if (options.scene == "consent") return ConsentDemo::run(options);
    if (!options.scene.empty()) return SceneRunner::run(options);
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
    if (!options.screenshot.empty() &&
        !Screenshot::writePng(runtime.stage(), options.screenshot, options.width, options.height))
        return 1;
    return 0;
}

int GameMain::runWindow(const CommandLine& options) {
    Runtime runtime;
    CompositorPainter painter;
    try {
        SdlHost host(runtime, painter, {options.width, options.height, options.fullScreen, "Tovaleen"});
        return host.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovaleen: %s\n", e.what());
        return 1;
    }
}

}  // namespace tov
