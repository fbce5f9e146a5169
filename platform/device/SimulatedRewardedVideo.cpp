#include "platform/device/SimulatedRewardedVideo.h"

namespace tov {

SimulatedRewardedVideo::SimulatedRewardedVideo(std::shared_ptr<SimulatedAdNetwork> network)
    : SimulatedFullScreenAd(std::move(network), Format::RewardedVideo, 0x8E44AD) {}

bool SimulatedRewardedVideo::show() {
    _rewarded = false;
    return startShow();
}

bool SimulatedRewardedVideo::finish() {
    if (!isOpen() || _rewarded) return false;
    _rewarded = true;
    _deferred.after(0, [this, amount = _network->rewardAmount, type = _network->rewardType] {
        if (_callbacks.reward) _callbacks.reward(amount, type);
    });
    return true;
}

void SimulatedRewardedVideo::fireLoaded() {
    fireIfSet(_callbacks.loaded);
}

void SimulatedRewardedVideo::fireError(int code) {
    if (_callbacks.error) _callbacks.error(code);
}

void SimulatedRewardedVideo::fireOpened() {
    fireIfSet(_callbacks.opened);
    fireIfSet(_callbacks.videoStarted);
}

void SimulatedRewardedVideo::fireClosed() {
    fireIfSet(_callbacks.closed);
}

void SimulatedRewardedVideo::fireLeftApplication() {
    fireIfSet(_callbacks.leftApplication);
}

}  // namespace tov
