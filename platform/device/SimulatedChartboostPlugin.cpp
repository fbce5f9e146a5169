/*
 * Simulates an interstitial network whose results arrive only as deferred notifications. After the
 * start, caching takes the next scripted outcome and marks a location as ready; showing uses that
 * mark up and opens the ad, one at a time. Closing or clicking queues the notifications, then ends
 * the showing and, with auto-caching on, asks for the same location again. A click also sends the
 * app away through the shared app switch.
 */
#include "platform/device/SimulatedChartboostPlugin.h"

#include "platform/core/Stage.h"
#include "platform/device/SimulatedAdScreen.h"

namespace tov {

using Load = SimulatedAdScript::Load;

SimulatedChartboostPlugin::SimulatedChartboostPlugin(std::shared_ptr<SimulatedAppSwitch> appSwitch)
    : _appSwitch(std::move(appSwitch)) {}

SimulatedChartboostPlugin::~SimulatedChartboostPlugin() = default;

void SimulatedChartboostPlugin::notify(Notification notification, Notice notice, double delayMs) {
    // The handler is looked up when the notification is delivered.
    _deferred.after(delayMs, [this, notification, notice = std::move(notice)] {
        auto handler = _handlers.find(notification);
        if (handler != _handlers.end() && handler->second) handler->second(notice);
    });
}

void SimulatedChartboostPlugin::startWith(const std::shared_ptr<Stage>& stage, const std::string& appId,
                                          const std::string& appSignature) {
    // Only the first start counts; later ones change neither the ids nor the stage and send no
    // second notification.
    if (_started) return;
    _started = true;
    _stage = stage;
    _appId = appId;
    _signature = appSignature;
    notify(Notification::DidInitialize, Notice{}, _initDelayMs);
}

void SimulatedChartboostPlugin::setHandler(Notification notification, Handler handler) {
    _handlers[notification] = std::move(handler);
}

void SimulatedChartboostPlugin::cacheInterstitial(const std::string& location) {
    if (!_started) return;
    Load load = _caches.next();
    _deferred.after(load.delayMs, [this, location, load] {
        if (load.result == Load::Result::Loads) {
            // The location is ready at once, before the handler hears of it: the notification is a
            // further deferred call.
            _cached.insert(location);
            notify(Notification::DidCacheInterstitial, Notice{location});
        } else {
            // This call returns nothing, so a refused request is also reported as a failed load,
            // with the internal error in place of the script's code.
            int error = load.result == Load::Result::Fails ? load.errorCode : kErrorInternal;
            notify(Notification::DidFailToLoadInterstitial, Notice{location, error});
        }
    });
}

void SimulatedChartboostPlugin::showInterstitial(const std::string& location) {
    if (!_started || _openLocation) return;
    // Erasing both tests and consumes the cached ad, so each showing needs its own successful
    // caching.
    if (!_cached.erase(location)) {
        notify(Notification::DidFailToLoadInterstitial, Notice{location, kErrorNoAdFound});
        if (_autoCache) cacheInterstitial(location);
        return;
    }
    _openLocation = location;
    ++_shown;
    if (auto stage = _stage.lock()) {
        if (!_screen) {
            // Taps arrive inside the stage's dispatch: act on them at the next step.
            _screen = std::make_unique<SimulatedAdScreen>(
                stage, 0xE67E22, [this] { _deferred.after(0, [this] { closeAd(); }); },
                [this] { _deferred.after(0, [this] { clickAd(); }); });
        }
        _screen->show();
    }
    if (_autoCloseMs >= 0) {
        // The number ties the timer to this showing. If ad 1 is closed early and ad 2 opens before
        // the timer of ad 1 runs out, _shown is 2 while the timer holds 1, and ad 2 stays open.
        int shown = _shown;
        _deferred.after(_autoCloseMs, [this, shown] {
            if (_shown == shown) closeAd();
        });
    }
}

// Needs an open ad. The location is copied first because the reset clears it and auto-caching
// still needs it.
void SimulatedChartboostPlugin::endShowing() {
    std::string location = *_openLocation;
    _openLocation.reset();
    if (_screen) _screen->remove();
    if (_autoCache) cacheInterstitial(location);
}

bool SimulatedChartboostPlugin::closeAd() {
    if (!_openLocation) return false;
    Notice notice{*_openLocation};
    notify(Notification::DidCloseInterstitial, notice);
    notify(Notification::DidDismissInterstitial, notice);
    endShowing();
    return true;
}

bool SimulatedChartboostPlugin::clickAd() {
    if (!_openLocation) return false;
    // Copied before endShowing clears the location; the hook for the return needs it later too.
    Notice notice{*_openLocation};
    notify(Notification::DidClickInterstitial, notice);
    notify(Notification::DidDismissInterstitial, notice);
    if (_clickEnding == ClickEnding::CloseBeforeReturn) notify(Notification::DidCloseInterstitial, notice);
    endShowing();
    _deferred.after(0, [this, notice] {
        if (!_appSwitch) return;
        _appSwitch->visit(_deferred.guard([this, notice] {
            // The setting is read when the app is back, so a change made during the trip still
            // counts.
            if (_clickEnding == ClickEnding::CloseAfterReturn)
                notify(Notification::DidCloseInterstitial, notice);
        }));
    });
    return true;
}

}  // namespace tov
