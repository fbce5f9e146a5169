#include "platform/device/SimulatedInterstitial.h"

namespace tov {

SimulatedInterstitial::SimulatedInterstitial(std::shared_ptr<SimulatedAdNetwork> network)
    : SimulatedFullScreenAd(std::move(network), Format::Interstitial, 0x2E86C1) {}

void SimulatedInterstitial::fireLoaded() {
    fireIfSet(_callbacks.loaded);
}

void SimulatedInterstitial::fireError(int code) {
    if (_callbacks.error) _callbacks.error(code);
}

void SimulatedInterstitial::fireOpened() {
    fireIfSet(_callbacks.opened);
}

void SimulatedInterstitial::fireClosed() {
    fireIfSet(_callbacks.closed);
}

void SimulatedInterstitial::fireLeftApplication() {
    fireIfSet(_callbacks.leftApplication);
}

}  // namespace tov
