#pragma once
#include <memory>
#include <string>

#include "platform/device/AdMobPlugin.h"
#include "platform/device/SimulatedFullScreenAd.h"

namespace tov {

// A simulated AdMob interstitial (SimulatedAdMobPlugin makes them).
class SimulatedInterstitial : public InterstitialAd, public SimulatedFullScreenAd {
public:
    explicit SimulatedInterstitial(std::shared_ptr<SimulatedAdNetwork> network);

    void setAdUnitId(const std::string& unitId) override { _unitId = unitId; }
    bool load(const AdRequest& request) override { return startLoad(_unitId, request); }
    bool isLoaded() const override { return _loaded; }
    bool show() override { return startShow(); }
    void setCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }

private:
    void fireLoaded() override;
    void fireError(int code) override;
    void fireOpened() override;
    void fireClosed() override;
    void fireLeftApplication() override;

    std::string _unitId;
    Callbacks _callbacks;
};

}  // namespace tov
