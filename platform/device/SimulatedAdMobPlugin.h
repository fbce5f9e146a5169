#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/AdMobPlugin.h"
#include "platform/device/SimulatedAdScript.h"
#include "platform/device/SimulatedAppSwitch.h"

namespace tov {

class Stage;
struct SimulatedAdNetwork;

// A scriptable AdMob plug-in for tests and the demo. Loads follow a script per format (outcome,
// error code, delay on the scheduler); the "user" of a shown ad closes it, clicks it (which takes
// the app away and back) or, for a rewarded video, watches it to the end. With a stage set, shown
// full-screen ads are drawn on it (SimulatedAdScreen); with an auto-close delay they end by themselves.
class SimulatedAdMobPlugin : public AdMobPlugin {
public:
    enum class Format { Interstitial, RewardedVideo, Banner };
    struct RecordedRequest {
        Format format;
        std::string unitId;
        AdRequest request;
    };

    // appSwitch may be null: clicks then leave nothing.
    explicit SimulatedAdMobPlugin(std::shared_ptr<SimulatedAppSwitch> appSwitch = nullptr);
    ~SimulatedAdMobPlugin() override;

    bool isSupported() const override;
    bool isInterstitialSupported() const override;
    bool isRewardedVideoSupported() const override;
    void initialise(const std::string& applicationId) override;
    std::shared_ptr<InterstitialAd> createInterstitial() override;
    std::shared_ptr<RewardedVideoAd> createRewardedVideo() override;
    std::shared_ptr<AdView> createAdView() override;

    // What is available (all of it by default).
    void setSupported(bool network, bool interstitials = true, bool rewardedVideos = true);
    SimulatedAdScript& loads(Format format);
    // Delay between show() and the opened callback.
    void setOpenDelayMs(double ms);
    // The drawn ad's close button appears this long after the ad has opened; until then taps on
    // the ad do nothing (closeAd() still closes it).
    void setCloseButtonDelayMs(double ms);
    // A shown full-screen ad ends by itself after this long (a rewarded video with its reward);
    // negative (the default) waits for closeAd() or clickAd().
    void setAutoCloseMs(double ms);
    // Full-screen ads take the app to the background while they are open, as on a phone.
    void setShowLeavesApp(bool on);
    void setBannerSize(int widthPx, int heightPx);
    void setReward(double amount, std::string type);
    void setStage(std::shared_ptr<Stage> stage);

    // The user, on the full-screen ad that is open now. False when none is.
    bool closeAd();
    bool clickAd();
    // Plays the open rewarded video to the end: the reward callback.
    bool finishVideo();
    // A click on the banner while it shows: opened, left-application, away and back, closed.
    bool clickBanner();

    std::optional<std::string> initialisedWith() const;
    const std::vector<RecordedRequest>& requests() const;
    int shownCount(Format format) const;
    bool adOpen() const;
    bool bannerVisible() const;

private:
    std::shared_ptr<SimulatedAdNetwork> _network;
};

}  // namespace tov
