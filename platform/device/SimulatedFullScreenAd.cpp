/*
 * Runs a full-screen ad through its phases: a load makes it ready, startShow moves it from Idle to
 * Opening, open makes it Open after the network's delay, and close returns it to Idle. Settings,
 * scripts and records live in the shared network, which also receives the user controls of the ad
 * shown last. Listeners for closing and clicks are called at a later step, not inside the call
 * that caused them.
 */
#include "platform/device/SimulatedFullScreenAd.h"

#include "platform/core/Stage.h"

namespace tov {

using Load = SimulatedAdScript::Load;

bool SimulatedFullScreenAd::close() {
    if (_phase != Phase::Open) return false;
    // Changed at once, so a second close before the listener has run returns false.
    _phase = Phase::Idle;
    if (_screen) _screen->remove();
    _deferred.after(0, [this] {
        // The app is active again before the listener hears of the close, mirroring open, where it
        // leaves before the opened listener runs.
        if (_network->showLeavesApp && _network->appSwitch) _network->appSwitch->comeBack();
        fireIfSet(_listeners.closed);
    });
    return true;
}

bool SimulatedFullScreenAd::click() {
    if (_phase != Phase::Open) return false;
    _deferred.after(0, [this] {
        fireIfSet(_listeners.leftApplication);
        // A click does not close the ad: the phase stays Open through the trip.
        if (_network->appSwitch) _network->appSwitch->visit();
    });
    return true;
}

bool SimulatedFullScreenAd::startLoad(const std::string& unitId, const AdRequest& request) {
    _network->requests.push_back({_format, unitId, request});
    Load load = _network->script(_format).next();
    if (load.result == Load::Result::RequestRefused) return false;
    // An accepted request gives up the ad loaded before, so nothing can be shown until the new
    // load succeeds. A refused one returns earlier and keeps it.
    _loaded = false;
    _deferred.after(load.delayMs, [this, load] {
        if (load.result == Load::Result::Loads) {
            _loaded = true;
            fireIfSet(_listeners.loaded);
        } else {
            if (_listeners.error) _listeners.error(load.errorCode);
        }
    });
    return true;
}

bool SimulatedFullScreenAd::startShow() {
    if (!_loaded || _phase != Phase::Idle) return false;
    // One load pays for one showing, and leaving Idle here already refuses a second startShow
    // during the opening delay.
    _loaded = false;
    _phase = Phase::Opening;
    ++_network->shown[static_cast<int>(_format)];
    installControls();
    _deferred.after(_network->openDelayMs, [this] { open(); });
    return true;
}

void SimulatedFullScreenAd::open() {
    _phase = Phase::Open;
    if (_network->showLeavesApp && _network->appSwitch) _network->appSwitch->leave();
    fireIfSet(_listeners.opened);
    // The network's ad lies over whatever the app put up on hearing that it opened.
    if (_phase == Phase::Open) drawScreen();
    if (_network->autoCloseMs >= 0) {
        _deferred.after(_network->autoCloseMs, [this] {
            finish();
            close();
        });
    }
}

void SimulatedFullScreenAd::drawScreen() {
    auto stage = _network->stage.lock();
    if (!stage) return;
    if (!_screen) {
        // Taps arrive inside the stage's dispatch: act on them at the next step.
        _screen = std::make_unique<SimulatedAdScreen>(
            stage, _color, [this] { _deferred.after(0, [this] { close(); }); },
            [this] { _deferred.after(0, [this] { click(); }); });
        if (_network->closeButtonDelayMs > 0) {
            _screen->setCloseButtonShown(false);
            _deferred.after(_network->closeButtonDelayMs, [this] {
                if (_screen) _screen->setCloseButtonShown(true);
            });
        }
    }
    _screen->show();
}

// Points the network's controls at this ad, replacing those of the ad shown before. They hold it
// weakly, so they do not keep it alive and return false once it is gone. During Opening they are
// already in place, but close and click still return false.
void SimulatedFullScreenAd::installControls() {
    std::weak_ptr<SimulatedFullScreenAd> weak = weak_from_this();
    auto control = [weak](bool (SimulatedFullScreenAd::*action)()) {
        return [weak, action] {
            auto self = weak.lock();
            return self && (self.get()->*action)();
        };
    };
    _network->closeOpen = control(&SimulatedFullScreenAd::close);
    _network->clickOpen = control(&SimulatedFullScreenAd::click);
    _network->finishOpen = control(&SimulatedFullScreenAd::finish);
    _network->isOpen = [weak] {
        auto self = weak.lock();
        return self && self->isOpen();
    };
}

}  // namespace tov
