/*
 * Stands in for the ad network by storing the callbacks it is given and calling none of them
 * itself. A test reaches them through the public interstitial and rewarded members and fires them
 * when it likes, while loads and shows just return an answer.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/device/AdMobPlugin.h"

namespace tov::testing {

// An ad network whose callbacks the test fires itself, in any order: for callers that must
// survive a network that reports out of turn.
class ManualAdMobPlugin : public AdMobPlugin {
public:
    struct Interstitial : InterstitialAd {
        void setAdUnitId(const std::string&) override {}
        bool load(const AdRequest&) override { return true; }
        bool isLoaded() const override { return loaded; }
        // Refuses when either flag is off. With loaded true and showWorks false, the ad looks
        // ready and the show still fails.
        bool show() override { return loaded && showWorks; }
        void setCallbacks(Callbacks c) override { callbacks = std::move(c); }
        bool loaded = true;
        bool showWorks = true;
        Callbacks callbacks;
    };
    struct Rewarded : RewardedVideoAd {
        bool load(const std::string&, const AdRequest&) override { return true; }
        bool isLoaded() const override { return true; }
        bool show() override { return true; }
        void setCallbacks(Callbacks c) override { callbacks = std::move(c); }
        Callbacks callbacks;
    };

    bool isSupported() const override { return true; }
    bool isInterstitialSupported() const override { return true; }
    bool isRewardedVideoSupported() const override { return true; }
    void initialise(const std::string&) override {}
    // Hands out the same object at each call, so the test and the wrapper share it; a later
    // setCallbacks replaces the earlier callbacks.
    std::shared_ptr<InterstitialAd> createInterstitial() override { return interstitial; }
    std::shared_ptr<RewardedVideoAd> createRewardedVideo() override { return rewarded; }
    // No banner here: a caller gets null.
    std::shared_ptr<AdView> createAdView() override { return nullptr; }

    std::shared_ptr<Interstitial> interstitial = std::make_shared<Interstitial>();
    std::shared_ptr<Rewarded> rewarded = std::make_shared<Rewarded>();
};

}  // namespace tov::testing
