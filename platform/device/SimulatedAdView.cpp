/*
 * Plays a banner's life from a script: a load takes the next scripted outcome, and its result
 * arrives later through the callbacks. Only a loaded banner can be shown or hidden, and only a
 * visible one can be clicked. Destroying it drops the pending calls and makes later loads and
 * shows return false.
 */
#include "platform/device/SimulatedAdView.h"

#include "platform/device/SimulatedBannerScreen.h"

namespace tov {

using Load = SimulatedAdScript::Load;

SimulatedAdView::SimulatedAdView(std::shared_ptr<SimulatedAdNetwork> network)
    : _network(std::move(network)) {}

SimulatedAdView::~SimulatedAdView() = default;

bool SimulatedAdView::load(const AdRequest& request) {
    if (_destroyed) return false;
    // Recorded before the outcome is known, so refused requests are listed as well.
    _network->requests.push_back({SimulatedAdNetwork::Format::Banner, _unitId, request});
    Load load = _network->script(SimulatedAdNetwork::Format::Banner).next();
    if (load.result == Load::Result::RequestRefused) return false;
    _deferred.after(load.delayMs, [this, load] {
        if (load.result == Load::Result::Loads) {
            _loaded = true;
            fireIfSet(_callbacks.loaded);
        } else if (_callbacks.error) {
            // A failed reload leaves _loaded alone: a banner loaded earlier can still be shown.
            _callbacks.error(load.errorCode);
        }
    });
    return true;
}

void SimulatedAdView::destroy() {
    _destroyed = true;
    _loaded = false;
    _visible = false;
    _screen.reset();
    _deferred.cancelAll();
}

bool SimulatedAdView::click() {
    if (!_visible) return false;
    _deferred.after(0, [this] {
        fireIfSet(_callbacks.opened);
        fireIfSet(_callbacks.leftApplication);
        // The shared app switch keeps this hook until the app returns and may outlive the view,
        // hence the guard.
        if (_network->appSwitch)
            _network->appSwitch->visit(_deferred.guard([this] { fireIfSet(_callbacks.closed); }));
    });
    return true;
}

bool SimulatedAdView::setVisible(bool visible) {
    if (_destroyed || !_loaded) return false;
    _visible = visible;
    // The drawing is rebuilt on each call, so a new placement or banner size takes effect at the
    // next show; hiding just drops it.
    _screen.reset();
    if (auto stage = _network->stage.lock(); stage && visible) {
        _screen = std::make_unique<SimulatedBannerScreen>(stage, _network->bannerWidth,
                                                          _network->bannerHeight, _top);
        _screen->show();
    }
    return true;
}

}  // namespace tov
