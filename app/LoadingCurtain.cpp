/*
 * Decides at each stage start whether an interstitial comes first. A start either hides the
 * curtain again at once or leaves it up with two listeners on the ad wrapper, and both ways end in
 * continueToNext. The listener id doubles as the record that an ad is awaited.
 */
#include "app/LoadingCurtain.h"

#include "ads/AdMobAsV3.h"
#include "app/ShellHost.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/render/SvgArt.h"

namespace tov {
namespace {

// The screens before the stages: the preloader (1) and "start" (2).
constexpr int kStartFrame = 2;

}  // namespace

LinkedSymbol LoadingCurtain::drawing() {
    if (auto library = Library::shared()) {
        if (auto found = library->linkedSymbol(kLinkage)) return *found;
    }
    Log::write("LoadingCurtain: no symbol \"LoadingCurtain\" in the library; the curtain is not drawn");
    return {kLinkage, nullptr, {}};
}

LoadingCurtain::LoadingCurtain(ShellHost& root, const LinkedSymbol& symbol)
    : MovieClip(symbol.timeline, symbol.factory), _root(root) {
    setName("loadingMc");
    stop();
    setVisible(false);
}

LoadingCurtain::~LoadingCurtain() {
    stopListening();
}

void LoadingCurtain::comingSoon() {
    SvgArt::warmAhead(*this);
}

// The count goes up even when no ad can show. Going from 3 to 4 on root frame 3 asks for an ad;
// the same count on frame 2 does not.
void LoadingCurtain::start(const std::string&) {
    setVisible(true);
    setY(kRestY);
    ++_root.countPlay;
    AdMobAsV3* ad = _root.adMob.get();
    if (!ad || !ad->isSupported() || _root.countPlay % 2 != 0 || _root.rootFrame() <= kStartFrame) {
        continueToNext();
        return;
    }
    _root.activateSound(false);
    _root.preloaderActive = true;
    // Drops listeners left by a start still waiting, whose ids would be overwritten below. The new
    // ones are in place before the request, so an answer given during the call is not missed.
    stopListening();
    _dismissed = ad->addEventListener(AdMobAsV3::SCREEN_DISMISSED, [this](Event&) { continueToNext(); });
    _failed = ad->addEventListener(AdMobAsV3::FAILED_LOAD, [this](Event&) { continueToNext(); });
    ad->showInterstitialAd(true);
}

void LoadingCurtain::continueToNext() {
    // Tested before stopListening clears the id. Without this check, a start that never muted the
    // game would turn the sound on.
    if (waitingForAd() && _root.adMob && _root.adMob->isSupported()) {
        _root.preloaderActive = false;
        stopListening();
        _root.activateSound(true);
    }
    setVisible(false);
}

void LoadingCurtain::stopListening() {
    if (_root.adMob) {
        _root.adMob->removeEventListener(AdMobAsV3::SCREEN_DISMISSED, _dismissed);
        _root.adMob->removeEventListener(AdMobAsV3::FAILED_LOAD, _failed);
    }
    _dismissed = _failed = 0;
}

}  // namespace tov
