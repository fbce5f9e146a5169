#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/SimulatedAdMobPlugin.h"
#include "platform/device/SimulatedAdScript.h"
#include "platform/device/SimulatedAppSwitch.h"

namespace tov {

class Stage;

// What a simulated AdMob plug-in and the ads it made share: the scripts and settings the test
// sets, what the ads record, and the user controls of the ads shown last.
struct SimulatedAdNetwork {
    using Format = SimulatedAdMobPlugin::Format;
    using RecordedRequest = SimulatedAdMobPlugin::RecordedRequest;

    std::shared_ptr<SimulatedAppSwitch> appSwitch;
    bool supported = true;
    bool interstitials = true;
    bool rewardedVideos = true;
    SimulatedAdScript scripts[3];
    double openDelayMs = 100;
    double closeButtonDelayMs = 0;
    double autoCloseMs = -1;
    bool showLeavesApp = false;
    int bannerWidth = 1280;
    int bannerHeight = 100;
    double rewardAmount = 10;
    std::string rewardType = "coins";
    std::weak_ptr<Stage> stage;
    std::optional<std::string> initialisedWith;
    std::vector<RecordedRequest> requests;
    int shown[3] = {0, 0, 0};
    std::function<bool()> closeOpen, clickOpen, finishOpen, clickBanner;
    std::function<bool()> isOpen, isBannerVisible;

    SimulatedAdScript& script(Format format) { return scripts[static_cast<int>(format)]; }
};

// Runs a callback of an ad's listener when it has one.
inline void fireIfSet(const std::function<void()>& fn) {
    if (fn) fn();
}

}  // namespace tov
