#pragma once

namespace tov {

class EventDispatcher;

// The ad wrapper's interstitial as the pages see it: whether the ad network is there, the
// request with its loading overlay, and the events the request ends with (SCREEN_DISMISSED,
// FAILED_LOAD) on events().
class StageInterstitial {
public:
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";

    virtual ~StageInterstitial() = default;
    virtual bool isSupported() const = 0;
    virtual void showInterstitialAd(bool displayLoadMc) = 0;
    virtual EventDispatcher& events() = 0;
};

}  // namespace tov
