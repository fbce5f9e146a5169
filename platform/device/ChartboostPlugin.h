#pragma once
#include <functional>
#include <memory>
#include <string>

namespace tov {

class Stage;

// The second interstitial network's plug-in. Notifications run on the main thread, never inside
// the call that caused them.
class ChartboostPlugin {
public:
    static constexpr const char* kDefaultLocation = "Default";

    enum class Notification {
        DidInitialize,
        DidDismissInterstitial,  // closed or clicked
        DidCloseInterstitial,
        DidClickInterstitial,
        DidFailToLoadInterstitial,
        DidCacheInterstitial,
    };
    // Reasons of a failed load.
    enum LoadError { kErrorInternal = 0, kErrorInternetUnavailable = 1, kErrorNoAdFound = 2 };

    struct Notice {
        std::string location;
        int error = 0;  // with DidFailToLoadInterstitial
    };
    using Handler = std::function<void(const Notice&)>;

    virtual ~ChartboostPlugin() = default;

    virtual bool isAndroid() const = 0;
    virtual bool isIOS() const = 0;
    // The stage is where the network shows its interstitials.
    virtual void startWith(const std::shared_ptr<Stage>& stage, const std::string& appId,
                           const std::string& appSignature) = 0;
    // One handler per notification; setting one again replaces it.
    virtual void setHandler(Notification notification, Handler handler) = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    // With automatic caching the network fetches the next interstitial after each one is shown.
    virtual void setAutoCacheAds(bool on) = 0;
    virtual void showInterstitial(const std::string& location) = 0;
};

}  // namespace tov
