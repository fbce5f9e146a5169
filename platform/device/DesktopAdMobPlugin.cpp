/*
 * Supplies ad objects that never load or show anything, for a desktop without an ad network. Each
 * factory method returns a new inert object rather than null, so callers can use the same
 * interfaces and learn from the false results that there is no ad.
 */
#include "platform/device/DesktopAdMobPlugin.h"

#include "platform/core/Log.h"

namespace tov {
namespace {

// Callbacks are discarded, so a caller has to act on the false from load(); no error callback
// follows it.
class NoInterstitial : public InterstitialAd {
public:
    void setAdUnitId(const std::string&) override {}
    bool load(const AdRequest&) override { return false; }
    bool isLoaded() const override { return false; }
    bool show() override { return false; }
    void setCallbacks(Callbacks) override {}
};

class NoRewardedVideo : public RewardedVideoAd {
public:
    bool load(const std::string&, const AdRequest&) override { return false; }
    bool isLoaded() const override { return false; }
    bool show() override { return false; }
    void setCallbacks(Callbacks) override {}
};

// Reports a size of 0, the interface's value for a banner that has not loaded.
class NoAdView : public AdView {
public:
    void setAdSize(Size) override {}
    void setAdUnitId(const std::string&) override {}
    bool load(const AdRequest&) override { return false; }
    void setPlacement(HorizontalAlign, VerticalAlign) override {}
    bool show() override { return false; }
    bool hide() override { return false; }
    void destroy() override {}
    int widthInPixels() const override { return 0; }
    int heightInPixels() const override { return 0; }
    void setCallbacks(Callbacks) override {}
};

}  // namespace

// The application id is ignored; the call only leaves a log line.
void DesktopAdMobPlugin::initialise(const std::string&) {
    Log::write("[Platform] no ad network on this desktop");
}

std::shared_ptr<InterstitialAd> DesktopAdMobPlugin::createInterstitial() {
    return std::make_shared<NoInterstitial>();
}

std::shared_ptr<RewardedVideoAd> DesktopAdMobPlugin::createRewardedVideo() {
    return std::make_shared<NoRewardedVideo>();
}

std::shared_ptr<AdView> DesktopAdMobPlugin::createAdView() {
    return std::make_shared<NoAdView>();
}

}  // namespace tov
