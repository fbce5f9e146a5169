#include "app/GameStart.h"

#include <cstdio>
#include <exception>

#include "app/ConsentDemo.h"
#include "app/ConsentSession.h"
#include "app/SceneRunner.h"
#include "app/SceneSound.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Runtime.h"
#include "platform/host/CompositorPainter.h"
#include "platform/host/SdlHost.h"
#include "platform/library/Library.h"
#include "platform/render/Screenshot.h"
#include "privacy/BootUp.h"

namespace tov {
namespace {

constexpr Point kPlayAt{820, 430};
constexpr Point kMotherAt{420, 720};

int runHeadless(const CommandLine& options, Runtime& runtime, ConsentSession& session) {
    const int frames = options.frames.value_or(30);
    for (int i = 0; i < frames; ++i) session.headlessFrame(runtime.scheduler());
    runtime.exiting();
    if (!options.screenshot.empty() &&
        !Screenshot::writePng(runtime.stage(), options.screenshot, options.width, options.height))
        return 1;
    return 0;
}

int runWindow(const CommandLine& options, Runtime& runtime) {
    CompositorPainter painter;
    try {
        SdlHost host(runtime, painter, {options.width, options.height, options.fullScreen, "Tovaleen"});
        return host.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tovaleen: %s\n", e.what());
        return 1;
    }
}

std::shared_ptr<MovieClip> kitPiece(const char* linkage, Point at) {
    auto library = Library::shared();
    auto clip = library ? library->create(linkage) : nullptr;
    if (clip) clip->setPosition(at.x, at.y);
    return clip;
}

}  // namespace

int GameStart::run(const CommandLine& options) {
    Runtime runtime;
    SceneSound sound(runtime.scheduler(), !options.headless);
    ConsentSession session(runtime.scheduler(), options, options.demo);
    if (!session.error().empty()) {
        std::fprintf(stderr, "tovaleen: %s\n", session.error().c_str());
        return 2;
    }
    GameStart start(runtime.stage());
    return options.headless ? runHeadless(options, runtime, session) : runWindow(options, runtime);
}

GameStart::GameStart(Stage& stage) : _stage(stage), _screen(ConsentDemo::showScreen(stage)) {
    BootUp::instance().addEventListener(BootUp::CONSENT_ACQUIRE, [this](Event&) {
        if (!_play && !_open) showPlay();
    });
}

GameStart::~GameStart() {
    _open.reset();
    _stage.removeChild(_screen.get());
}

void GameStart::showPlay() {
    _mother = kitPiece("MotherStanding", kMotherAt);
    _play = kitPiece("PlayButton", kPlayAt);
    if (!_play) return;
    if (auto bar = _screen->getChildByName("bar_content")) _screen->removeChild(bar.get());
    if (_mother) _screen->addChildAt(_mother, 0);
    _play->setButtonMode(true);
    _play->setMouseChildren(false);
    _play->addEventListener(MouseEvent::CLICK, [this](Event&) { play(); });
    _screen->addChild(_play);
}

// The start screen's own parts go; the consent layer stays on top of the stage.
void GameStart::play() {
    auto scene = SceneRunner::createScene("hairsalon");
    if (!scene) return;
    for (int i = _screen->numChildren() - 1; i >= 0; --i) {
        auto child = _screen->getChildAt(i);
        if (child.get() != BootUp::shared().get()) _screen->removeChild(child.get());
    }
    _screen->graphics().clear();
    _play.reset();
    _mother.reset();
    _open = std::make_unique<OpenScene>(_stage, std::move(scene), 0);
}

}  // namespace tov
