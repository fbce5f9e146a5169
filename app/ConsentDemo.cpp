/*
 * Runs the consent flow on a plain drawn screen, in a window or headless. run() sets up the
 * runtime and the consent session, showScreen() builds the screen and starts the bootstrap, and
 * RunLoop then drives the frames.
 */
#include "app/ConsentDemo.h"

#include <cstdio>
#include <memory>

#include "app/ConsentSession.h"
#include "app/RunLoop.h"
#include "platform/core/MovieClip.h"
#include "platform/core/Runtime.h"
#include "privacy/BootUp.h"
#include "privacy/privacyTxtMc.h"

namespace tov {

std::shared_ptr<MovieClip> ConsentDemo::showScreen(Stage& stage) {
    auto root = std::make_shared<MovieClip>();
    root->setName("root");
    root->graphics().beginFill(0xFFF1DC);
    root->graphics().drawRect(0, 0, 1280, 768);
    root->graphics().endFill();
    auto bar = std::make_shared<MovieClip>();
    bar->setName("bar_content");
    bar->graphics().beginFill(0x4CC3A6);
    // Centred on the 1280-wide screen: 340 + 600 leaves 340 on the right.
    bar->graphics().drawRoundRect(340, 640, 600, 36, 36, 36);
    bar->graphics().endFill();
    root->addChild(bar);
    stage.addChild(root);
    auto& boot = BootUp::init();
    root->addChild(BootUp::shared());
    // The listener holds the screen weakly, so it does not keep it alive and does nothing once it
    // is gone. The name check keeps a repeated event from adding a second button.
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
    // Declared after the runtime whose scheduler it takes, so it is destroyed before it.
    ConsentSession session(runtime.scheduler(), options, true);
    if (!session.error().empty()) {
        std::fprintf(stderr, "tovaleen: %s\n", session.error().c_str());
        return 2;
    }
    auto screen = showScreen(runtime.stage());
    if (!options.headless) return RunLoop::window(runtime, options, "Tovaleen — consent");
    return RunLoop::headless(runtime, options, 90, [&] { session.headlessFrame(runtime.scheduler()); });
}

}  // namespace tov
