#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/device/AdMobPlugin.h"
#include "platform/device/SimulatedFullScreenAd.h"

namespace tov {

// A simulated AdMob rewarded video (SimulatedAdMobPlugin makes them): its video starts as it
// opens, and watched to the end it pays the network's reward once per showing.
class SimulatedRewardedVideo : public RewardedVideoAd, public SimulatedFullScreenAd {
public:
    explicit SimulatedRewardedVideo(std::shared_ptr<SimulatedAdNetwork> network);

    bool load(const std::string& unitId, const AdRequest& request) override {
        return startLoad(unitId, request);
    }
    bool isLoaded() const override { return _loaded; }
    bool show() override;
    void setCallbacks(Callbacks callbacks) override;
    bool finish() override;

private:
    std::function<void(double amount, const std::string& type)> _reward;
    bool _rewarded = false;
};

}  // namespace tov
