#include "platform/device/SimulatedAdMobPlugin.h"

#include "platform/core/Log.h"
#include "platform/core/Stage.h"
#include "platform/device/DeferredCalls.h"
#include "platform/device/SimulatedAdScreen.h"

namespace tov {

using Format = SimulatedAdMobPlugin::Format;

struct SimulatedAdMobPlugin::Network {
    std::shared_ptr<SimulatedAppSwitch> appSwitch;
    bool supported = true;
    bool interstitials = true;
    bool rewardedVideos = true;
    SimulatedAdScript scripts[3];
    double openDelayMs = 100;
    double autoCloseMs = -1;
    bool showLeavesApp = false;
    int bannerWidth = 1280;
    int bannerHeight = 100;
    double rewardAmount = 10;
    std::string rewardType = "coins";
    std::weak_ptr<Stage> stage;
    std::optional<std::string> initialisedWith;
    std::vector<RecordedRequest> requests;
    int shown[3] = {0, 0, 0};
    std::function<bool()> closeOpen, clickOpen, finishOpen, clickBanner;
    std::function<bool()> isOpen, isBannerVisible;

    SimulatedAdScript& script(Format format) { return scripts[static_cast<int>(format)]; }
};

namespace {

using Network = SimulatedAdMobPlugin::Network;
using Load = SimulatedAdScript::Load;

void fire(const std::function<void()>& fn) {
    if (fn) fn();
}

// Loading, showing and the user's actions, shared by interstitials and rewarded videos.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::shared_ptr<Network> network, Format format, std::uint32_t color)
        : _network(std::move(network)), _format(format), _color(color) {}
    virtual ~FullScreenAd() = default;

    bool close() {
        if (_phase != Phase::Open) return false;
        _phase = Phase::Idle;
        if (_screen) _screen->remove();
        _deferred.after(0, [this] {
            if (_network->showLeavesApp && _network->appSwitch) _network->appSwitch->comeBack();
            fireClosed();
        });
        return true;
    }

    bool click() {
        if (_phase != Phase::Open) return false;
        _deferred.after(0, [this] {
            fireLeftApplication();
            if (_network->appSwitch) _network->appSwitch->visit();
        });
        return true;
    }

    virtual bool finish() { return false; }
    bool isOpen() const { return _phase == Phase::Open; }

protected:
    bool startLoad(const std::string& unitId, const AdRequest& request) {
        _network->requests.push_back({_format, unitId, request});
        Load load = _network->script(_format).next();
        if (load.result == Load::Result::RequestRefused) return false;
        _loaded = false;
        _deferred.after(load.delayMs, [this, load] {
            if (load.result == Load::Result::Loads) {
                _loaded = true;
                fireLoaded();
            } else {
                fireError(load.errorCode);
            }
        });
        return true;
    }

    bool startShow() {
        if (!_loaded || _phase != Phase::Idle) return false;
        _loaded = false;
        _phase = Phase::Opening;
        ++_network->shown[static_cast<int>(_format)];
        installControls();
        _deferred.after(_network->openDelayMs, [this] { open(); });
        return true;
    }

    virtual void fireLoaded() = 0;
    virtual void fireError(int code) = 0;
    virtual void fireOpened() = 0;
    virtual void fireClosed() = 0;
    virtual void fireLeftApplication() = 0;

    std::shared_ptr<Network> _network;
    bool _loaded = false;
    DeferredCalls _deferred;

private:
    enum class Phase { Idle, Opening, Open };

    void open() {
        _phase = Phase::Open;
        if (_network->showLeavesApp && _network->appSwitch) _network->appSwitch->leave();
        drawScreen();
        fireOpened();
        if (_network->autoCloseMs >= 0) {
            _deferred.after(_network->autoCloseMs, [this] {
                finish();
                close();
            });
        }
    }

    void drawScreen() {
        auto stage = _network->stage.lock();
        if (!stage) return;
        if (!_screen) {
            // Taps arrive inside the stage's dispatch: act on them at the next step.
            _screen = std::make_unique<SimulatedAdScreen>(
                stage, _color, [this] { _deferred.after(0, [this] { close(); }); },
                [this] { _deferred.after(0, [this] { click(); }); });
        }
        _screen->show();
    }

    // The plug-in's user controls reach the ad shown last.
    void installControls() {
        std::weak_ptr<FullScreenAd> weak = weak_from_this();
        auto control = [weak](bool (FullScreenAd::*action)()) {
            return [weak, action] {
                auto self = weak.lock();
                return self && (self.get()->*action)();
            };
        };
        _network->closeOpen = control(&FullScreenAd::close);
        _network->clickOpen = control(&FullScreenAd::click);
        _network->finishOpen = control(&FullScreenAd::finish);
        _network->isOpen = [weak] {
            auto self = weak.lock();
            return self && self->isOpen();
        };
    }

    Format _format;
    std::uint32_t _color;
    Phase _phase = Phase::Idle;
    std::unique_ptr<SimulatedAdScreen> _screen;
};

class SimulatedInterstitial : public InterstitialAd, public FullScreenAd {
public:
    explicit SimulatedInterstitial(std::shared_ptr<Network> network)
        : FullScreenAd(std::move(network), Format::Interstitial, 0x2E86C1) {}

    void setAdUnitId(const std::string& unitId) override { _unitId = unitId; }
    bool load(const AdRequest& request) override { return startLoad(_unitId, request); }
    bool isLoaded() const override { return _loaded; }
    bool show() override { return startShow(); }
    void setCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }

private:
    void fireLoaded() override { fire(_callbacks.loaded); }
    void fireError(int code) override {
        if (_callbacks.error) _callbacks.error(code);
    }
    void fireOpened() override { fire(_callbacks.opened); }
    void fireClosed() override { fire(_callbacks.closed); }
    void fireLeftApplication() override { fire(_callbacks.leftApplication); }

    std::string _unitId;
    Callbacks _callbacks;
};

class SimulatedRewardedVideo : public RewardedVideoAd, public FullScreenAd {
public:
    explicit SimulatedRewardedVideo(std::shared_ptr<Network> network)
        : FullScreenAd(std::move(network), Format::RewardedVideo, 0x8E44AD) {}

    bool load(const std::string& unitId, const AdRequest& request) override {
        return startLoad(unitId, request);
    }
    bool isLoaded() const override { return _loaded; }
    bool show() override {
        _rewarded = false;
        return startShow();
    }
    void setCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }

    bool finish() override {
        if (!isOpen() || _rewarded) return false;
        _rewarded = true;
        _deferred.after(0, [this, amount = _network->rewardAmount, type = _network->rewardType] {
            if (_callbacks.reward) _callbacks.reward(amount, type);
        });
        return true;
    }

private:
    void fireLoaded() override { fire(_callbacks.loaded); }
    void fireError(int code) override {
        if (_callbacks.error) _callbacks.error(code);
    }
    void fireOpened() override {
        fire(_callbacks.opened);
        fire(_callbacks.videoStarted);
    }
    void fireClosed() override { fire(_callbacks.closed); }
    void fireLeftApplication() override { fire(_callbacks.leftApplication); }

    Callbacks _callbacks;
    bool _rewarded = false;
};

class SimulatedAdView : public AdView {
public:
    explicit SimulatedAdView(std::shared_ptr<Network> network) : _network(std::move(network)) {}

    void setAdSize(Size) override {}
    void setAdUnitId(const std::string& unitId) override { _unitId = unitId; }
    bool load(const AdRequest& request) override {
        if (_destroyed) return false;
        _network->requests.push_back({Format::Banner, _unitId, request});
        Load load = _network->script(Format::Banner).next();
        if (load.result == Load::Result::RequestRefused) return false;
        _deferred.after(load.delayMs, [this, load] {
            if (load.result == Load::Result::Loads) {
                _loaded = true;
                fire(_callbacks.loaded);
            } else if (_callbacks.error) {
                _callbacks.error(load.errorCode);
            }
        });
        return true;
    }
    void setPlacement(HorizontalAlign, VerticalAlign) override {}
    bool show() override { return setVisible(true); }
    bool hide() override { return setVisible(false); }
    void destroy() override {
        _destroyed = true;
        _loaded = false;
        _visible = false;
        _deferred.cancelAll();
    }
    int widthInPixels() const override { return _loaded ? _network->bannerWidth : 0; }
    int heightInPixels() const override { return _loaded ? _network->bannerHeight : 0; }
    void setCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }

    bool visible() const { return _visible; }
    bool click() {
        if (!_visible) return false;
        _deferred.after(0, [this] {
            fire(_callbacks.opened);
            fire(_callbacks.leftApplication);
            if (_network->appSwitch)
                _network->appSwitch->visit(_deferred.guard([this] { fire(_callbacks.closed); }));
        });
        return true;
    }

private:
    bool setVisible(bool visible) {
        if (_destroyed || !_loaded) return false;
        _visible = visible;
        return true;
    }

    std::shared_ptr<Network> _network;
    std::string _unitId;
    Callbacks _callbacks;
    bool _loaded = false;
    bool _visible = false;
    bool _destroyed = false;
    DeferredCalls _deferred;
};

bool run(const std::function<bool()>& fn) {
    return fn && fn();
}

}  // namespace

SimulatedAdMobPlugin::SimulatedAdMobPlugin(std::shared_ptr<SimulatedAppSwitch> appSwitch)
    : _network(std::make_shared<Network>()) {
    _network->appSwitch = std::move(appSwitch);
}

SimulatedAdMobPlugin::~SimulatedAdMobPlugin() = default;

bool SimulatedAdMobPlugin::isSupported() const {
    return _network->supported;
}

bool SimulatedAdMobPlugin::isInterstitialSupported() const {
    return _network->supported && _network->interstitials;
}

bool SimulatedAdMobPlugin::isRewardedVideoSupported() const {
    return _network->supported && _network->rewardedVideos;
}

void SimulatedAdMobPlugin::initialise(const std::string& applicationId) {
    _network->initialisedWith = applicationId;
    Log::write("[Platform] simulated ad network initialised");
}

std::shared_ptr<InterstitialAd> SimulatedAdMobPlugin::createInterstitial() {
    return std::make_shared<SimulatedInterstitial>(_network);
}

std::shared_ptr<RewardedVideoAd> SimulatedAdMobPlugin::createRewardedVideo() {
    return std::make_shared<SimulatedRewardedVideo>(_network);
}

std::shared_ptr<AdView> SimulatedAdMobPlugin::createAdView() {
    auto view = std::make_shared<SimulatedAdView>(_network);
    std::weak_ptr<SimulatedAdView> weak = view;
    _network->clickBanner = [weak] {
        auto self = weak.lock();
        return self && self->click();
    };
    _network->isBannerVisible = [weak] {
        auto self = weak.lock();
        return self && self->visible();
    };
    return view;
}

void SimulatedAdMobPlugin::setSupported(bool network, bool interstitials, bool rewardedVideos) {
    _network->supported = network;
    _network->interstitials = interstitials;
    _network->rewardedVideos = rewardedVideos;
}

SimulatedAdScript& SimulatedAdMobPlugin::loads(Format format) {
    return _network->script(format);
}

void SimulatedAdMobPlugin::setOpenDelayMs(double ms) {
    _network->openDelayMs = ms;
}

void SimulatedAdMobPlugin::setAutoCloseMs(double ms) {
    _network->autoCloseMs = ms;
}

void SimulatedAdMobPlugin::setShowLeavesApp(bool on) {
    _network->showLeavesApp = on;
}

void SimulatedAdMobPlugin::setBannerSize(int widthPx, int heightPx) {
    _network->bannerWidth = widthPx;
    _network->bannerHeight = heightPx;
}

void SimulatedAdMobPlugin::setReward(double amount, std::string type) {
    _network->rewardAmount = amount;
    _network->rewardType = std::move(type);
}

void SimulatedAdMobPlugin::setStage(std::shared_ptr<Stage> stage) {
    _network->stage = stage;
}

bool SimulatedAdMobPlugin::closeAd() {
    return run(_network->closeOpen);
}

bool SimulatedAdMobPlugin::clickAd() {
    return run(_network->clickOpen);
}

bool SimulatedAdMobPlugin::finishVideo() {
    return run(_network->finishOpen);
}

bool SimulatedAdMobPlugin::clickBanner() {
    return run(_network->clickBanner);
}

std::optional<std::string> SimulatedAdMobPlugin::initialisedWith() const {
    return _network->initialisedWith;
}

const std::vector<SimulatedAdMobPlugin::RecordedRequest>& SimulatedAdMobPlugin::requests() const {
    return _network->requests;
}

int SimulatedAdMobPlugin::shownCount(Format format) const {
    return _network->shown[static_cast<int>(format)];
}

bool SimulatedAdMobPlugin::adOpen() const {
    return run(_network->isOpen);
}

bool SimulatedAdMobPlugin::bannerVisible() const {
    return run(_network->isBannerVisible);
}

}  // namespace tov
