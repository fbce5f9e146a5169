#include "app/ConsentDemo.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/ConsentSession.h"
#include "platform/core/MovieClip.h"
#include "platform/core/Runtime.h"
#include "platform/host/CompositorPainter.h"
#include "platform/host/SdlHost.h"
#include "platform/render/Screenshot.h"
#include "privacy/BootUp.h"
#include "privacy/privacyTxtMc.h"

namespace tov {
namespace {

int runHeadless(const CommandLine& options, Runtime& runtime, ConsentSession& session) {
    const int frames = options.frames.value_or(90);
    for (int i = 0; i < frames; ++i) session.headlessFrame(runtime.scheduler());
    if (!options.screenshot.empty() &&
        !Screenshot::writePng(runtime.stage(), options.screenshot, options.width, options.height))
        return 1;
    return 0;
}

int runWindow(const CommandLine& options, Runtime& runtime) {
    CompositorPainter painter;
    try {
        SdlHost host(runtime, painter,
                     {options.width, options.height, options.fullScreen, "Tovaleen — consent"});
        return host.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovaleen: %s\n", e.what());
        return 1;
    }
}

}  // namespace

std::shared_ptr<MovieClip> ConsentDemo::showScreen(Stage& stage) {
    auto root = std::make_shared<MovieClip>();
    root->setName("root");
    root->graphics().beginFill(0xFFF1DC);
    root->graphics().drawRect(0, 0, 1280, 768);
    root->graphics().endFill();
    auto bar = std::make_shared<MovieClip>();
    bar->setName("bar_content");
    bar->graphics().beginFill(0x4CC3A6);
    bar->graphics().drawRoundRect(340, 640, 600, 36, 36, 36);
    bar->graphics().endFill();
    root->addChild(bar);
    stage.addChild(root);
    auto& boot = BootUp::init();
    root->addChild(BootUp::shared());
    std::weak_ptr<MovieClip> weak = root;
    boot.addEventListener(BootUp::CONSENT_ACQUIRE, [weak](Event&) {
        auto screen = weak.lock();
        if (!screen || screen->getChildByName("privacyTxtMc")) return;
        auto marker = std::make_shared<privacyTxtMc>();
        marker->setPosition(1180, 70);
        screen->addChild(marker);
    });
    return root;
}

int ConsentDemo::run(const CommandLine& options) {
    Runtime runtime;
    ConsentSession session(runtime.scheduler(), options, true);
    if (!session.error().empty()) {
        std::fprintf(stderr, "tovaleen: %s\n", session.error().c_str());
        return 2;
    }
    auto screen = showScreen(runtime.stage());
    return options.headless ? runHeadless(options, runtime, session) : runWindow(options, runtime);
}

}  // namespace tov
