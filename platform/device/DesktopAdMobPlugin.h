#pragma once
#include "platform/device/AdMobPlugin.h"

namespace tov {

// The desktop has no ad network: nothing is supported, and the handles it gives out load and
// show nothing (their calls report failure and no callback ever runs).
class DesktopAdMobPlugin : public AdMobPlugin {
public:
    bool isSupported() const override { return false; }
    bool isInterstitialSupported() const override { return false; }
    bool isRewardedVideoSupported() const override { return false; }
    void initialise(const std::string& applicationId) override;
    std::shared_ptr<InterstitialAd> createInterstitial() override;
    std::shared_ptr<RewardedVideoAd> createRewardedVideo() override;
    std::shared_ptr<AdView> createAdView() override;
};

}  // namespace tov
