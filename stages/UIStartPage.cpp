/*
 * Plays the start page's entrance and takes the player from a single press of play to the stage
 * map. Being added to the stage runs enter(); a press runs play(), which either goes straight to
 * next() or shows an interstitial and leaves next() to whichever ad event comes first. A set
 * _adEvents marks that wait: next() and the destructor rely on it to know whether listeners must
 * come off, and next() also whether sound and preloader must be put back.
 */
#include "stages/UIStartPage.h"

#include "platform/core/EventDispatcher.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Tween.h"
#include "platform/library/ClipRegistration.h"
#include "stages/GameRoot.h"
#include "stages/PageLinks.h"
#include "stages/SoundPlayControl.h"
#include "stages/StageInterstitial.h"
#include "stages/StageList.h"
#include "stages/StageTransition.h"

namespace tov {
namespace {

const ClipRegistration<UIStartPage> registration{
    UIStartPage::kLinkage,
    {.children = {"titleMc", "girlMc", "playBtn", "moreBtn"}, .sounds = {"ClickSound"}}};

constexpr double kEntranceSeconds = 1.0;
constexpr double kMoreTurns = 720;

}  // namespace

UIStartPage::UIStartPage(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    setName("startPage");
    stop();
    if (auto playBtn = getChild<Sprite>("playBtn")) {
        playBtn->setButtonMode(true);
        playBtn->setUseHandCursor(true);
        playBtn->setMouseChildren(false);
        playBtn->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { play(); });
    }
    if (auto more = getChild<Sprite>("moreBtn")) {
        more->setButtonMode(true);
        more->setMouseChildren(false);
        more->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
            if (GameRoot* r = root()) r->btnLinkHandler(&e);
        });
    }
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { enter(); });
}

UIStartPage::~UIStartPage() {
    // The ad listeners capture this and sit on a dispatcher the page does not own, so they have to
    // be gone before the page is.
    stopListening();
}

GameRoot* UIStartPage::root() {
    return GameRoot::of(*this);
}

void UIStartPage::enter() {
    auto title = getChildByName("titleMc");
    auto more = getChildByName("moreBtn");
    auto girl = getChildByName("girlMc");
    if (!title || !more || !girl) return;
    // The drawn positions are read once, on the first entrance: by a later one the parts may have
    // been left part-way through a tween.
    if (!_drawn.taken) _drawn = {title->y(), more->x(), girl->x(), true};
    Tween::killTweensOf(title.get());
    Tween::killTweensOf(more.get());
    Tween::killTweensOf(girl.get());
    title->setY(kTitleFromY);
    more->setX(kMoreFromX);
    // The roll ends at 720, two full turns, so each entrance starts again from 0.
    more->setRotation(0);
    girl->setX(kGirlFromX);
    Tween::to(girl, kEntranceSeconds, {{Tween::Prop::X, _drawn.girlX}});
    Tween::to(title, kEntranceSeconds, {{Tween::Prop::Y, _drawn.titleY}});
    Tween::to(more, kEntranceSeconds, {{Tween::Prop::X, _drawn.moreX}, {Tween::Prop::Rotation, kMoreTurns}},
              {.delay = kEntranceSeconds});
}

void UIStartPage::play() {
    if (_played) return;
    _played = true;
    SoundPlayControl::playSoundMethod("games", "ClickSound", 1);
    PageLinks::comingSoon(*this, 2, 1);  // warmed during the interstitial
    GameRoot* r = root();
    StageInterstitial* ads = r ? r->interstitials() : nullptr;
    if (!ads || !ads->isSupported()) {
        next();
        return;
    }
    r->activateSound(false);
    r->setPreloaderActive(true);
    // Both listeners are in place before the ad is asked for, so an answer given during the call
    // is not missed.
    _adEvents = &ads->events();
    _dismissed = _adEvents->addEventListener(StageInterstitial::SCREEN_DISMISSED, [this](Event&) { next(); });
    _failed = _adEvents->addEventListener(StageInterstitial::FAILED_LOAD, [this](Event&) { next(); });
    ads->showInterstitialAd(true);
}

void UIStartPage::stopListening() {
    if (!_adEvents) return;
    _adEvents->removeEventListener(StageInterstitial::SCREEN_DISMISSED, _dismissed);
    _adEvents->removeEventListener(StageInterstitial::FAILED_LOAD, _failed);
    _adEvents = nullptr;
}

// After the ad (dismissed or failed: the first of them stops the listening), or at once
// without one.
void UIStartPage::next() {
    GameRoot* r = root();
    if (!r) return;
    // A null _adEvents means no ad was waited for, so sound and preloader were left as they were.
    if (_adEvents) {
        stopListening();
        r->setPreloaderActive(false);
        r->activateSound(true);
    }
    if (StageTransition* map = r->transitionMc()) map->work(StageList::first(), 2, 1);
}

}  // namespace tov
