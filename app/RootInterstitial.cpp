/*
 * Forwards the pages' interstitial calls to the ad wrapper, which is also the dispatcher they
 * listen on.
 */
#include "app/RootInterstitial.h"

#include <string_view>

#include "ads/AdMobAsV3.h"

namespace tov {

// Listeners use the interface's event names while the wrapper sends its own, so they must match.
static_assert(std::string_view(StageInterstitial::SCREEN_DISMISSED) == AdMobAsV3::SCREEN_DISMISSED);
static_assert(std::string_view(StageInterstitial::FAILED_LOAD) == AdMobAsV3::FAILED_LOAD);

bool RootInterstitial::isSupported() const {
    return _adMob.isSupported();
}

void RootInterstitial::showInterstitialAd(bool displayLoadMc) {
    _adMob.showInterstitialAd(displayLoadMc);
}

EventDispatcher& RootInterstitial::events() {
    return _adMob;
}

}  // namespace tov
