/*
 * Starts the Chartboost plug-in once consent allows it, keeps interstitials cached and passes
 * their fate on to the game's root object. The consent wait leads to start, whose initialisation
 * notice leads to initialized, where the first ad is cached and the other handlers are attached. A
 * click mutes the game's sound, and the close or the return to the foreground, whichever comes
 * first, turns it back on. The plug-in is shared, so every handler checks a weak pointer before it
 * touches this object.
 */
#include "ads/ChartboostAs.h"

#include "ads/IChartboostRoot.h"
#include "platform/core/Log.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Runtime.h"
#include "platform/core/Stage.h"
#include "privacy/BootUp.h"

namespace tov {
namespace {

using Notification = ChartboostPlugin::Notification;

void log(const std::string& line) {
    Log::write("[ChartBoost] " + line);
}

}  // namespace

// The root is neither owned nor required: null is checked at each use, but a root that is given
// must outlive this object.
ChartboostAs::ChartboostAs(std::shared_ptr<ChartboostPlugin> plugin, std::shared_ptr<Stage> stage, Ids ids,
                           IChartboostRoot* root)
    : _plugin(std::move(plugin)), _stage(std::move(stage)), _ids(std::move(ids)), _mc(root) {
    _consent = std::make_unique<ConsentWait>("[Chartboost] ", [this] { start(); });
}

ChartboostAs::~ChartboostAs() {
    _alive.reset();
    _consent.reset();
    if (_activateListener && Runtime::hasCurrent())
        NativeApplication::instance().removeEventListener(Event::ACTIVATE, _activateListener);
    // The plug-in can outlive this object, so its handlers are emptied and their captured pointers
    // go with them.
    if (_plugin) {
        for (auto n : {Notification::DidInitialize, Notification::DidDismissInterstitial,
                       Notification::DidCloseInterstitial, Notification::DidClickInterstitial,
                       Notification::DidFailToLoadInterstitial, Notification::DidCacheInterstitial})
            _plugin->setHandler(n, nullptr);
    }
}

void ChartboostAs::start() {
    const bool iba = BootUp::instance().isIBA();
    Log::write(std::string("[Chartboost] consent acquired with IBA value : ") + (iba ? "true" : "false"));
    // Without IBA consent the plug-in is never started, so INIT_READY is never sent.
    if (!iba || !_plugin) return;
    std::weak_ptr<char> alive = _alive;
    // Set before startWith, so that a prompt initialisation notice is not missed.
    _plugin->setHandler(Notification::DidInitialize, [this, alive](const ChartboostPlugin::Notice&) {
        if (alive.lock()) initialized();
    });
    if (_plugin->isAndroid())
        _plugin->startWith(_stage, _ids.androidAppId, _ids.androidSigId);
    else if (_plugin->isIOS())
        _plugin->startWith(_stage, _ids.iosAppId, _ids.iosSigId);
}

void ChartboostAs::initialized() {
    // _chartBoost doubles as the mark of a finished start; a repeated notice must not announce or
    // attach everything again.
    if (_chartBoost) return;
    Log::write("[Chartboost] Chartboost initialized");
    _chartBoost = _plugin;
    dispatchEvent(INIT_READY);
    _plugin->cacheInterstitial(ChartboostPlugin::kDefaultLocation);
    _plugin->setAutoCacheAds(true);
    handle(Notification::DidDismissInterstitial, &ChartboostAs::chartboostDismissedBck);
    handle(Notification::DidCloseInterstitial, &ChartboostAs::chartboostClosedBck);
    handle(Notification::DidClickInterstitial, &ChartboostAs::chartboostClickedBck);
    handle(Notification::DidCacheInterstitial, &ChartboostAs::chartboostDidCacheInterstitial);
    std::weak_ptr<char> alive = _alive;
    // Attached apart from the others because it also needs the error, while handle passes on the
    // location alone.
    _plugin->setHandler(Notification::DidFailToLoadInterstitial,
                        [this, alive](const ChartboostPlugin::Notice& n) {
                            if (alive.lock()) chartboostFailedBck(n.location, n.error);
                        });
}

void ChartboostAs::handle(Notification notification, void (ChartboostAs::*handler)(const std::string&)) {
    std::weak_ptr<char> alive = _alive;
    _plugin->setHandler(notification, [this, alive, handler](const ChartboostPlugin::Notice& n) {
        if (alive.lock()) (this->*handler)(n.location);
    });
}

void ChartboostAs::setFlag(bool on) {
    if (_mc) _mc->setChartBoostInterstitial(on);
}

// The flag lets the sound come back once per click, although both the close and the activation
// call this. Sound that no click has muted is left alone.
void ChartboostAs::soundBack() {
    if (!chartboostMuteSound) return;
    chartboostMuteSound = false;
    if (_mc) _mc->activateSound(true);
}

void ChartboostAs::chartboostDismissedBck(const std::string&) {
    log("dismissed interstitial");
    setFlag(false);
}

void ChartboostAs::chartboostClosedBck(const std::string&) {
    log("closed interstitial");
    setFlag(false);
    soundBack();
}

void ChartboostAs::chartboostClickedBck(const std::string&) {
    log("clicked interstitial");
    if (_mc) _mc->activateSound(false);
    chartboostMuteSound = true;
    // One listener is enough for several clicks before the return. Without a runtime, only the
    // close gives the sound back.
    if (_activateListener || !Runtime::hasCurrent()) return;
    std::weak_ptr<char> alive = _alive;
    _activateListener =
        NativeApplication::instance().addEventListener(Event::ACTIVATE, [this, alive](Event&) {
            if (alive.lock()) chartboostOnActivate();
        });
}

void ChartboostAs::chartboostOnActivate() {
    if (_activateListener && Runtime::hasCurrent())
        NativeApplication::instance().removeEventListener(Event::ACTIVATE, _activateListener);
    // Zero marks the listener as gone, so the next click can attach a new one.
    _activateListener = 0;
    soundBack();
}

void ChartboostAs::chartboostFailedBck(const std::string&, int) {
    log("failed interstitial");
    setFlag(false);
}

void ChartboostAs::chartboostDidCacheInterstitial(const std::string&) {
    log("Interstitial cached");
}

}  // namespace tov
