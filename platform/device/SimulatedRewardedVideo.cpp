/*
 * Adds the reward to the shared full-screen ad. show() rearms it, and finish() pays it at most
 * once while the ad is open.
 */
#include "platform/device/SimulatedRewardedVideo.h"

namespace tov {

SimulatedRewardedVideo::SimulatedRewardedVideo(std::shared_ptr<SimulatedAdNetwork> network)
    : SimulatedFullScreenAd(std::move(network), Format::RewardedVideo, 0x8E44AD) {}

bool SimulatedRewardedVideo::show() {
    _rewarded = false;
    return startShow();
}

void SimulatedRewardedVideo::setCallbacks(Callbacks callbacks) {
    // The shared code has no event for the video's start, so both callbacks are joined into one,
    // opened first.
    auto opened = [opened = std::move(callbacks.opened), started = std::move(callbacks.videoStarted)] {
        fireIfSet(opened);
        fireIfSet(started);
    };
    _listeners = {std::move(callbacks.loaded), std::move(callbacks.error), std::move(opened),
                  std::move(callbacks.closed), std::move(callbacks.leftApplication)};
    _reward = std::move(callbacks.reward);
}

bool SimulatedRewardedVideo::finish() {
    if (!isOpen() || _rewarded) return false;
    _rewarded = true;
    // Amount and type are copied now, so later changes to the network's reward don't alter one
    // already earned.
    _deferred.after(0, [this, amount = _network->rewardAmount, type = _network->rewardType] {
        if (_reward) _reward(amount, type);
    });
    return true;
}

}  // namespace tov
