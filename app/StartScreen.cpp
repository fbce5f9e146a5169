/*
 * Fills the start screen's marker children with a play button and a language picker. Both go
 * through placed(), which creates a library symbol and gives it the position and scale of a named
 * child. showPlay() does its work once, and the button is kept for playButton() until dropPlay().
 */
#include "app/StartScreen.h"

#include "platform/core/MouseEvent.h"
#include "platform/library/ClipRegistration.h"
#include "platform/library/Library.h"

namespace tov {
namespace {

const ClipRegistration<StartScreen> registration{
    StartScreen::kLinkage, {.children = {"background", "mother", "playAt", "pickerAt"}}};

std::shared_ptr<MovieClip> create(const char* linkage) {
    auto library = Library::shared();
    return library ? library->create(linkage) : nullptr;
}

}  // namespace

StartScreen::StartScreen(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    setName("startScreen");
}

// A symbol at a place of the screen, with the place's position and scale.
std::shared_ptr<MovieClip> StartScreen::placed(const char* linkage, const char* place) {
    auto at = getChildByName(place);
    auto clip = at ? create(linkage) : nullptr;
    if (!clip) return nullptr;
    clip->setPosition(at->x(), at->y());
    clip->setScaleX(at->scaleX());
    clip->setScaleY(at->scaleY());
    addChild(clip);
    return clip;
}

void StartScreen::showPlay(std::function<void()> onPlay) {
    // Later calls return here, so their onPlay is dropped and the first one stays wired.
    if (_shown) return;
    _shown = true;
    _play = placed("PlayButton", "playAt");
    if (_play) {
        if (auto drawnLabel = _play->getChildByName("label")) drawnLabel->setVisible(false);
        if (auto label = create("PlayLabel")) _play->addChild(label);
        _play->setButtonMode(true);
        // Clicks on the label then count as clicks on the button itself.
        _play->setMouseChildren(false);
        _play->addEventListener(MouseEvent::CLICK, [onPlay = std::move(onPlay)](Event&) { onPlay(); });
    }
    placed("LanguagesComboBox", "pickerAt");
}

void StartScreen::dropPlay() {
    // _shown stays set, so showPlay() will not add another button afterwards.
    _play.reset();
}

}  // namespace tov
