#pragma once
#include <functional>
#include <string>

#include "platform/device/AdRequest.h"

namespace tov {

// A rewarded video of the ad-network plug-in. Callbacks run on the main thread, never inside
// the call that caused them; setting them again replaces the old ones.
class RewardedVideoAd {
public:
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(int errorCode)> error;
        std::function<void()> opened;
        std::function<void()> videoStarted;
        std::function<void()> leftApplication;
        std::function<void()> closed;
        std::function<void(double amount, const std::string& type)> reward;
    };

    virtual ~RewardedVideoAd() = default;

    // False when the request could not be made.
    virtual bool load(const std::string& unitId, const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // False when nothing is loaded.
    virtual bool show() = 0;
    virtual void setCallbacks(Callbacks callbacks) = 0;
};

}  // namespace tov
