#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/device/ChartboostPlugin.h"
#include "platform/device/DeferredCalls.h"
#include "platform/device/SimulatedAdScript.h"
#include "platform/device/SimulatedAppSwitch.h"

namespace tov {

class SimulatedAdScreen;

// A scriptable second network for tests and the demo. Caching follows a script (outcome, error,
// delay); the "user" of a shown interstitial closes it or clicks it, and a click takes the app
// away and back. The interstitial is drawn on the stage given at start.
class SimulatedChartboostPlugin : public ChartboostPlugin {
public:
    // What follows a click besides click and dismiss: nothing, or a close notification before
    // or after the app has come back.
    enum class ClickEnding { DismissOnly, CloseBeforeReturn, CloseAfterReturn };

    explicit SimulatedChartboostPlugin(std::shared_ptr<SimulatedAppSwitch> appSwitch = nullptr);
    ~SimulatedChartboostPlugin() override;

    bool isAndroid() const override { return _android; }
    bool isIOS() const override { return _ios; }
    void startWith(const std::shared_ptr<Stage>& stage, const std::string& appId,
                   const std::string& appSignature) override;
    void setHandler(Notification notification, Handler handler) override;
    void cacheInterstitial(const std::string& location) override;
    void setAutoCacheAds(bool on) override { _autoCache = on; }
    void showInterstitial(const std::string& location) override;

    void setPlatform(bool android, bool ios) {
        _android = android;
        _ios = ios;
    }
    void setInitDelayMs(double ms) { _initDelayMs = ms; }
    SimulatedAdScript& caches() { return _caches; }
    void setClickEnding(ClickEnding ending) { _clickEnding = ending; }
    // A shown interstitial closes by itself after this long; negative waits for the user.
    void setAutoCloseMs(double ms) { _autoCloseMs = ms; }

    // The user, on the interstitial on screen. False when none is.
    bool closeAd();
    bool clickAd();

    bool started() const { return _started; }
    // The app id the network was started with (the signature is kept to itself).
    const std::string& appId() const { return _appId; }
    bool signatureGiven() const { return !_signature.empty(); }
    bool autoCache() const { return _autoCache; }
    bool isCached(const std::string& location) const { return _cached.count(location) != 0; }
    int shownCount() const { return _shown; }
    bool adOpen() const { return _openLocation.has_value(); }

private:
    void notify(Notification notification, Notice notice, double delayMs = 0);
    void endShowing();

    std::shared_ptr<SimulatedAppSwitch> _appSwitch;
    bool _android = true;
    bool _ios = false;
    double _initDelayMs = 500;
    double _autoCloseMs = -1;
    ClickEnding _clickEnding = ClickEnding::DismissOnly;
    SimulatedAdScript _caches;
    std::map<Notification, Handler> _handlers;
    std::weak_ptr<Stage> _stage;
    bool _started = false;
    std::string _appId;
    std::string _signature;
    bool _autoCache = false;
    std::set<std::string> _cached;
    std::optional<std::string> _openLocation;
    int _shown = 0;
    std::unique_ptr<SimulatedAdScreen> _screen;
    DeferredCalls _deferred;
};

}  // namespace tov
