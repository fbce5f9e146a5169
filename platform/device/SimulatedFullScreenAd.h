#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/device/AdCallbacks.h"
#include "platform/device/AdMobPlugin.h"
#include "platform/device/DeferredCalls.h"
#include "platform/device/SimulatedAdNetwork.h"
#include "platform/device/SimulatedAdScreen.h"

namespace tov {

// Loading, showing and the user's actions, shared by simulated interstitials and rewarded videos.
class SimulatedFullScreenAd : public std::enable_shared_from_this<SimulatedFullScreenAd> {
public:
    using Format = SimulatedAdNetwork::Format;

    SimulatedFullScreenAd(std::shared_ptr<SimulatedAdNetwork> network, Format format, std::uint32_t color)
        : _network(std::move(network)), _format(format), _color(color) {}
    virtual ~SimulatedFullScreenAd() = default;

    bool close();
    bool click();
    virtual bool finish() { return false; }
    bool isOpen() const { return _phase == Phase::Open; }

protected:
    bool startLoad(const std::string& unitId, const AdRequest& request);
    bool startShow();

    // What the ad reports; a subclass sets it from its own kind of callbacks.
    AdCallbacks _listeners;
    std::shared_ptr<SimulatedAdNetwork> _network;
    bool _loaded = false;
    DeferredCalls _deferred;

private:
    enum class Phase { Idle, Opening, Open };

    void open();
    void drawScreen();
    // The plug-in's user controls reach the ad shown last.
    void installControls();

    Format _format;
    std::uint32_t _color;
    Phase _phase = Phase::Idle;
    std::unique_ptr<SimulatedAdScreen> _screen;
};

}  // namespace tov
