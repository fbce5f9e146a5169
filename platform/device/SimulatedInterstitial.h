/*
 * Joins the interstitial interface to the shared full-screen ad: each call is passed on to the
 * base's load and show steps or to the state it keeps.
 */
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

    // Stored until load() reads it, so the id has to be set before loading.
    void setAdUnitId(const std::string& unitId) override { _unitId = unitId; }
    bool load(const AdRequest& request) override { return startLoad(_unitId, request); }
    bool isLoaded() const override { return _loaded; }
    bool show() override { return startShow(); }
    void setCallbacks(Callbacks callbacks) override { _listeners = std::move(callbacks); }

private:
    std::string _unitId;
};

}  // namespace tov
