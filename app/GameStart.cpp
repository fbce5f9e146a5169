#include "app/GameStart.h"

#include <cstdio>

#include "app/ConsentDemo.h"
#include "app/ConsentSession.h"
#include "app/RunLoop.h"
#include "app/SceneRunner.h"
#include "app/SceneSound.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Runtime.h"
#include "platform/library/Library.h"
#include "privacy/BootUp.h"

namespace tov {
namespace {

constexpr Point kPlayAt{820, 430};
constexpr Point kMotherAt{420, 720};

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
    if (!options.headless) return RunLoop::window(runtime, options, "Tovaleen");
    return RunLoop::headless(runtime, options, 30, [&] { session.headlessFrame(runtime.scheduler()); });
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
