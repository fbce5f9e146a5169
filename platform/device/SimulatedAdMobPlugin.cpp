/*
 * Fronts a single SimulatedAdNetwork object, which is passed to each ad created here. The setters
 * change that object's fields, and the queries read them back. What the user does goes through
 * function slots in the network, called by way of run(); the two banner slots are filled in
 * createAdView(). Tests can therefore drive an ad through the plug-in without holding the ad
 * itself.
 */
#include "platform/device/SimulatedAdMobPlugin.h"

#include "platform/core/Log.h"
#include "platform/device/SimulatedAdNetwork.h"
#include "platform/device/SimulatedAdView.h"
#include "platform/device/SimulatedInterstitial.h"
#include "platform/device/SimulatedRewardedVideo.h"

namespace tov {
namespace {

// An empty slot counts as false, so a user action does nothing while no ad has filled its slot. A
// filled slot's own answer is passed on, so false can also come from the ad.
bool run(const std::function<bool()>& fn) {
    return fn && fn();
}

}  // namespace

SimulatedAdMobPlugin::SimulatedAdMobPlugin(std::shared_ptr<SimulatedAppSwitch> appSwitch)
    : _network(std::make_shared<SimulatedAdNetwork>()) {
    _network->appSwitch = std::move(appSwitch);
}

SimulatedAdMobPlugin::~SimulatedAdMobPlugin() = default;

bool SimulatedAdMobPlugin::isSupported() const {
    return _network->supported;
}

// A format's flag counts only while the network itself is supported: setSupported(false) leaves
// both format flags true by default, yet this still answers false.
bool SimulatedAdMobPlugin::isInterstitialSupported() const {
    return _network->supported && _network->interstitials;
}

bool SimulatedAdMobPlugin::isRewardedVideoSupported() const {
    return _network->supported && _network->rewardedVideos;
}

// Only the id is recorded, and a later call replaces it.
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
    // The slots hold the view weakly, so the network does not keep it alive after its owners let
    // go; both slots answer false from then on.
    std::weak_ptr<SimulatedAdView> weak = view;
    // There is one pair of banner slots for the whole network. A second createAdView() replaces
    // them, after which clickBanner() and bannerVisible() reach only the newer view, even if the
    // older one still exists.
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

// All three flags are written on each call, so setSupported(true) also turns both formats back on
// through the default arguments.
void SimulatedAdMobPlugin::setSupported(bool network, bool interstitials, bool rewardedVideos) {
    _network->supported = network;
    _network->interstitials = interstitials;
    _network->rewardedVideos = rewardedVideos;
}

SimulatedAdScript& SimulatedAdMobPlugin::loads(Format format) {
    return _network->script(format);
}

void SimulatedAdMobPlugin::setCloseButtonDelayMs(double ms) {
    _network->closeButtonDelayMs = ms;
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

// Returns the network's own list rather than a copy, so a caller that wants to compare before and
// after must copy it first.
const std::vector<SimulatedAdMobPlugin::RecordedRequest>& SimulatedAdMobPlugin::requests() const {
    return _network->requests;
}

// The enum's value is the index, so the counters follow the order in which Format is declared:
// RewardedVideo reads index 1. Reordering the enum changes which counter is read.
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
