#pragma once
#include <string>

#include "platform/device/AdCallbacks.h"
#include "platform/device/AdRequest.h"

namespace tov {

// A full-screen ad of the ad-network plug-in. Callbacks run on the main thread, never inside
// the call that caused them; setting them again replaces the old ones.
class InterstitialAd {
public:
    using Callbacks = AdCallbacks;

    virtual ~InterstitialAd() = default;

    virtual void setAdUnitId(const std::string& unitId) = 0;
    // False when the request could not be made (nothing will be reported for it).
    virtual bool load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // False when nothing is loaded.
    virtual bool show() = 0;
    virtual void setCallbacks(Callbacks callbacks) = 0;
};

}  // namespace tov
