#pragma once
#include <memory>
#include <string>

#include "platform/device/AdMobPlugin.h"
#include "platform/device/DeferredCalls.h"
#include "platform/device/SimulatedAdNetwork.h"

namespace tov {

// A simulated AdMob banner (SimulatedAdMobPlugin makes them). A click while it shows opens it,
// takes the app away and back, and closes it.
class SimulatedAdView : public AdView {
public:
    explicit SimulatedAdView(std::shared_ptr<SimulatedAdNetwork> network) : _network(std::move(network)) {}

    void setAdSize(Size) override {}
    void setAdUnitId(const std::string& unitId) override { _unitId = unitId; }
    bool load(const AdRequest& request) override;
    void setPlacement(HorizontalAlign, VerticalAlign) override {}
    bool show() override { return setVisible(true); }
    bool hide() override { return setVisible(false); }
    void destroy() override;
    int widthInPixels() const override { return _loaded ? _network->bannerWidth : 0; }
    int heightInPixels() const override { return _loaded ? _network->bannerHeight : 0; }
    void setCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }

    bool visible() const { return _visible; }
    bool click();

private:
    bool setVisible(bool visible);

    std::shared_ptr<SimulatedAdNetwork> _network;
    std::string _unitId;
    Callbacks _callbacks;
    bool _loaded = false;
    bool _visible = false;
    bool _destroyed = false;
    DeferredCalls _deferred;
};

}  // namespace tov
