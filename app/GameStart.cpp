/*
 * Runs the start screen under the consent layer until the player opens the first stage. The
 * constructor puts up both layers and listens for settled consent; that event brings the play
 * button, and a click on it puts the stage in the start screen's place. The play pointer and the
 * root's current scene together record how far this has gone.
 */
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

constexpr std::uint32_t kBackground = 0xFFF1DC;
constexpr Point kPlayAt{840, 420};
constexpr double kPlayScale = 1.3;
constexpr Point kMotherAt{420, 720};
constexpr Point kSettingsAt{90, 690};
constexpr Point kPickerAt{1000, 690};
constexpr double kPickerScale = 1.6;

// Gives null when there is no library or no such piece, so callers test the result.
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
    // Declared last, so it is destroyed first, while the session, the sound and the runtime still
    // exist.
    GameStart start(runtime.stage());
    if (!options.headless) return RunLoop::window(runtime, options, "Tovaleen");
    return RunLoop::headless(runtime, options, 30, [&] { session.headlessFrame(runtime.scheduler()); });
}

GameStart::GameStart(Stage& stage)
    : _stage(stage), _screen(ConsentDemo::showScreen(stage)), _start(std::make_shared<MovieClip>()) {
    _start->setName("startScreen");
    _start->graphics().beginFill(kBackground);
    _start->graphics().drawRect(0, 0, Stage::kWidth, Stage::kHeight);
    _start->graphics().endFill();
    if (auto mother = kitPiece("MotherStanding", kMotherAt)) _start->addChild(mother);
    // Comes before the listener below, whose callback reaches the root through this object.
    _open = std::make_unique<OpenScene>(stage, _start, 0);
    _consentListener = BootUp::instance().addEventListener(BootUp::CONSENT_ACQUIRE, [this](Event&) {
        // Consent can be reported again. A button already made, or a stage already in the start
        // screen's place, means there is nothing left to do.
        if (!_play && root().scene() == _start) showPlay();
    });
}

GameStart::~GameStart() {
    // The listener holds this object, so it is removed first; the bootstrap may no longer exist by
    // then.
    if (auto boot = BootUp::shared()) boot->removeEventListener(BootUp::CONSENT_ACQUIRE, _consentListener);
    _open.reset();
    _stage.removeChild(_screen.get());
}

// The consent layer clears away, keeping the bootstrap and the settings button; the start screen
// gets its play button, labelled in the game's language, and the language picker.
void GameStart::showPlay() {
    _screen->graphics().clear();
    if (auto bar = _screen->getChildByName("bar_content")) _screen->removeChild(bar.get());
    if (auto settings = _screen->getChildByName("privacyTxtMc"))
        settings->setPosition(kSettingsAt.x, kSettingsAt.y);
    _play = kitPiece("PlayButton", kPlayAt);
    // Without a button the pointer stays null, so a later consent event tries again.
    if (!_play) return;
    // The label drawn into the button is hidden and the PlayLabel piece put on it at the button's
    // own origin.
    if (auto drawnLabel = _play->getChildByName("label")) drawnLabel->setVisible(false);
    if (auto label = kitPiece("PlayLabel", {0, 0})) _play->addChild(label);
    _play->setButtonMode(true);
    // Clicks on the label then count as clicks on the button.
    _play->setMouseChildren(false);
    _play->setScaleX(kPlayScale);
    _play->setScaleY(kPlayScale);
    _play->addEventListener(MouseEvent::CLICK, [this](Event&) { play(); });
    _start->addChild(_play);
    if (auto picker = kitPiece("LanguagesComboBox", kPickerAt)) {
        picker->setScaleX(kPickerScale);
        picker->setScaleY(kPickerScale);
        _start->addChild(picker);
    }
}

// The settings button belongs to the start screen; the stage takes the stand-in root's place.
void GameStart::play() {
    // Made before anything is taken down, so a stage that cannot be built leaves the start screen
    // as it was.
    auto scene = SceneRunner::createScene("hairsalon");
    if (!scene) return;
    if (auto settings = _screen->getChildByName("privacyTxtMc")) _screen->removeChild(settings.get());
    _play.reset();
    root().host(std::move(scene));
}

}  // namespace tov
