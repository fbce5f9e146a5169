#pragma once
#include <memory>
#include <string>

#include "platform/device/AdMobPlugin.h"
#include "platform/device/DeferredCalls.h"
#include "platform/device/SimulatedAdNetwork.h"

namespace tov {

class SimulatedBannerScreen;

// A simulated AdMob banner (SimulatedAdMobPlugin makes them), drawn on the network's stage while
// it shows. A click while it shows opens it, takes the app away and back, and closes it.
class SimulatedAdView : public AdView {
public:
    explicit SimulatedAdView(std::shared_ptr<SimulatedAdNetwork> network);
    ~SimulatedAdView() override;

    void setAdSize(Size) override {}
    void setAdUnitId(const std::string& unitId) override { _unitId = unitId; }
    bool load(const AdRequest& request) override;
    void setPlacement(HorizontalAlign, VerticalAlign vertical) override {
        _top = vertical == VerticalAlign::Top;
    }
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
    bool _top = false;
    // Drawn while visible, when the network has a stage.
    std::unique_ptr<SimulatedBannerScreen> _screen;
    DeferredCalls _deferred;
};

}  // namespace tov
