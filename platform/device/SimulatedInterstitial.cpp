/*
 * Fixes the format and colour with which the shared full-screen ad code runs as an interstitial.
 */
#include "platform/device/SimulatedInterstitial.h"

namespace tov {

SimulatedInterstitial::SimulatedInterstitial(std::shared_ptr<SimulatedAdNetwork> network)
    : SimulatedFullScreenAd(std::move(network), Format::Interstitial, 0x2E86C1) {}

}  // namespace tov
