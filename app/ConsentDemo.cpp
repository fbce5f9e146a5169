#include "app/ConsentDemo.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/core/Runtime.h"
#include "platform/host/CompositorPainter.h"
#include "platform/host/SdlHost.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Screenshot.h"
#include "platform/storage/Paths.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentArt.h"
#include "privacy/ConsentServer.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/privacyTxtMc.h"
#include "tools/server/ConsentEndpoints.h"
#include "tools/server/LocalServer.h"

namespace tov {
namespace {

// The consent objects live as long as the run, and go before the HTTP client.
class ConsentRun {
public:
    explicit ConsentRun(Runtime& runtime) : _http(runtime.scheduler()) { HttpClient::setCurrent(&_http); }
    ~ConsentRun() {
        BootUp::dispose();
        AdId::dispose();
        PrivacyPolicy::dispose();
        HttpClient::setCurrent(nullptr);
        ConsentServer::setBase("");
    }
    ConsentRun(const ConsentRun&) = delete;
    ConsentRun& operator=(const ConsentRun&) = delete;

    HttpClient& http() { return _http; }

private:
    HttpClient _http;
};

std::shared_ptr<MovieClip> screenOn(Stage& stage) {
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

int runHeadless(const CommandLine& options, Runtime& runtime, ConsentRun& run) {
    const int frames = options.frames.value_or(90);
    for (int i = 0; i < frames; ++i) {
        if (run.http().pendingCount() > 0) run.http().waitForActivity(20);
        runtime.scheduler().advanceFrames(1);
    }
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

int ConsentDemo::run(const CommandLine& options) {
    if (!options.dataDir.empty()) Paths::setDataDir(options.dataDir);
    LocalServer server;
    ConsentEndpoints endpoints(server, ConsentArt::folder());
    if (options.serviceUrl.empty()) {
        if (!server.start()) return 1;
        ConsentServer::setBase(server.baseUrl());
    } else if (!ConsentServer::setBase(options.serviceUrl)) {
        std::fprintf(stderr, "tovaleen: the consent server must be https, or http on this machine\n");
        return 2;
    }
    Runtime runtime;
    ConsentRun run(runtime);
    auto root = screenOn(runtime.stage());
    return options.headless ? runHeadless(options, runtime, run) : runWindow(options, runtime);
}

}  // namespace tov
