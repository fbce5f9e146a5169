#pragma once
#include <memory>
#include <string>

#include "platform/device/AdView.h"
#include "platform/device/InterstitialAd.h"
#include "platform/device/RewardedVideoAd.h"

namespace tov {

// The AdMob ad-network plug-in: availability, initialisation, and the three ad formats.
class AdMobPlugin {
public:
    // Error codes the network reports with a failed load.
    static constexpr int kErrorInternal = 0;
    static constexpr int kErrorInvalidRequest = 1;
    static constexpr int kErrorNetwork = 2;
    static constexpr int kErrorNoFill = 3;

    virtual ~AdMobPlugin() = default;

    virtual bool isSupported() const = 0;
    virtual bool isInterstitialSupported() const = 0;
    virtual bool isRewardedVideoSupported() const = 0;
    virtual void initialise(const std::string& applicationId) = 0;

    virtual std::shared_ptr<InterstitialAd> createInterstitial() = 0;
    virtual std::shared_ptr<RewardedVideoAd> createRewardedVideo() = 0;
    virtual std::shared_ptr<AdView> createAdView() = 0;
};

}  // namespace tov
