#pragma once
#include "stages/StageInterstitial.h"

namespace tov {

class AdMobAsV3;

// The root's ad wrapper as the pages see its interstitials. The wrapper must outlive it.
class RootInterstitial : public StageInterstitial {
public:
    explicit RootInterstitial(AdMobAsV3& adMob) : _adMob(adMob) {}
    bool isSupported() const override;
    void showInterstitialAd(bool displayLoadMc) override;
    EventDispatcher& events() override;

private:
    AdMobAsV3& _adMob;
};

}  // namespace tov
