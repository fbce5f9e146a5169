/*
 * Runs banner, interstitial and rewarded ads through a plug-in and reports each step to listeners
 * as an event. The constructor only picks the ad unit ids and waits for consent; startNetwork then
 * creates the ad objects and starts listening to the application's lifecycle. Requests are all put
 * together in buildRequest, and the plug-in's answers come back through guarded callbacks. The
 * flag showAds gates loading and showing, timerLastActivate holds ads back after a return to the
 * foreground, and _interstitialShowing tells a real show from a stray callback. The interstitial
 * wait and the delayed banner removal share one timer, so starting either ends the other.
 */
#include "ads/AdMobAsV3.h"

#include <cmath>
#include <exception>
#include <typeinfo>

#include "ads/Loading.h"
#include "platform/core/Log.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Shape.h"
#include "platform/core/Stage.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Tween.h"
#include "platform/device/AdRequestBuilder.h"
#include "platform/device/Device.h"
#include "platform/render/TextField.h"
#include "privacy/BootUp.h"
#include "tov/BuildConfig.h"

namespace tov {
namespace {

// Raised by the constructor and lowered only by resetRun; destroying the wrapper leaves it set.
bool s_isInit = false;

void log(const std::string& line) {
    Log::write("[AdMob] " + line);
}

double nowMs() {
    return Scheduler::current().nowMs();
}

// Takes a display object off its parent; nothing when it has none.
void takeOff(const std::shared_ptr<DisplayObject>& object) {
    if (object && object->parent()) object->parent()->removeChild(object.get());
}

// The offset goes into the drawing, not into the shape's own x and y, so a caller must not add it
// a second time.
std::shared_ptr<Shape> filledRect(std::uint32_t color, double x, double y, double w, double h) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(color);
    shape->graphics().drawRect(x, y, w, h);
    shape->graphics().endFill();
    return shape;
}

std::vector<std::string> testDevices() {
    std::vector<std::string> ids;
    std::string list = build::kAdMobTestDevices;
    // Empty entries are skipped: "a,,b" gives "a" and "b", and an empty list gives no ids. Since
    // start always moves to end + 1, the last entry pushes it past the size and ends the loop.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) ids.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

// A clip without a class of its own: the loading message's texts and bar, not its backdrop.
bool plainPart(const DisplayObject& child) {
    // The cast accepts subclasses of TextField, while typeid accepts MovieClip alone; a cast there
    // would also catch every class derived from MovieClip.
    return dynamic_cast<const TextField*>(&child) || typeid(child) == typeid(MovieClip);
}

}  // namespace

int AdMobAsV3::interstialShowedUp = 0;
int AdMobAsV3::interstialShowedUpMax = 8;

bool AdMobAsV3::isInit() {
    return s_isInit;
}

void AdMobAsV3::resetRun() {
    interstialShowedUp = 0;
    // The same limit as in the static's definition above; change both together.
    interstialShowedUpMax = 8;
    s_isInit = false;
}

// The weak pointer expires when the destructor resets _alive, its only owner. That is what allows
// the wrapped lambdas to capture a bare this, so any callback handed to the plug-in, a timer or a
// tween has to pass through here.
template <class... Args>
std::function<void(Args...)> AdMobAsV3::guarded(std::function<void(Args...)> fn) const {
    std::weak_ptr<char> alive = _alive;
    return [alive, fn = std::move(fn)](Args... args) {
        if (alive.lock()) fn(args...);
    };
}

void AdMobAsV3::send(const char* event) {
    dispatchEvent(event);
}

// The timeout's id is not kept, so a delayed call can't be cancelled; the guard merely makes it do
// nothing once the wrapper is gone.
void AdMobAsV3::after(double ms, std::function<void()> fn) {
    Scheduler::current().setTimeout(ms, guarded(std::move(fn)));
}

AdMobAsV3::AdMobAsV3(std::shared_ptr<AdMobPlugin> plugin, std::shared_ptr<Stage> stage)
    : AdMobAsV3(std::move(plugin), std::move(stage), Units()) {}

// The sizes are read through _stage because the stage argument has been moved from by then, which
// works only while _stage is declared before them. Without a stage the sizes in units are used.
AdMobAsV3::AdMobAsV3(std::shared_ptr<AdMobPlugin> plugin, std::shared_ptr<Stage> stage, Units units)
    : _plugin(std::move(plugin)),
      _stage(std::move(stage)),
      _stageWidth(_stage ? _stage->stageWidth() : units.stageWidth),
      _stageHeight(_stage ? _stage->stageHeight() : units.stageHeight),
      _preloadInterstitial(units.preloadInterstitial) {
    s_isInit = true;
    pickUnits(units);
    adIsVisible = true;
    // On this path no ad object is ever created, so the public methods have to cope with null ad
    // pointers. The same state holds while consent is pending.
    if (!_plugin || !_plugin->isSupported()) {
        log("AdMob is not supported on this platform.");
        return;
    }
    // The ids must be picked before this, since startNetwork reads them when consent arrives.
    _consent = std::make_unique<ConsentWait>("[AdMob] ", [this] { startNetwork(); });
}

AdMobAsV3::~AdMobAsV3() {
    // Goes first, so that every guarded callback is dead before the rest is taken apart.
    _alive.reset();
    _consent.reset();
    // listenToLifecycle sets this id last, so a non-zero value means the other two listeners exist
    // as well.
    if (_activateListener && Runtime::hasCurrent()) {
        auto& app = NativeApplication::instance();
        app.removeEventListener(Event::ACTIVATE, _activateListener);
        app.removeEventListener(Event::DEACTIVATE, _deactivateListener);
        app.removeEventListener(Event::EXITING, _exitingListener);
    }
    stopTimer();
    // The ad objects are shared and public, so they may outlive this wrapper; empty callbacks cut
    // them loose.
    if (interstitial) interstitial->setCallbacks({});
    if (rewardedVideoAd) rewardedVideoAd->setCallbacks({});
    if (adView) adView->setCallbacks({});
    removeLoading();
    takeOff(_transitionRec);
    removeBackdrop();
}

// Any manufacturer string without "iOS" in it counts as Android. Test mode swaps all three unit
// ids for the sample ones, but the iOS app id is still taken from units.
void AdMobAsV3::pickUnits(const Units& units) {
    const bool ios = Device::current().manufacturer().find("iOS") != std::string::npos;
    if (units.testMode) {
        _interstitialId =
            ios ? build::kAdMobSampleIosInterstitialId : build::kAdMobSampleAndroidInterstitialId;
        _bannerId = ios ? build::kAdMobSampleIosBannerId : build::kAdMobSampleAndroidBannerId;
        _rewardId = ios ? build::kAdMobSampleIosRewardedId : build::kAdMobSampleAndroidRewardedId;
    } else {
        _interstitialId = ios ? units.iosInterstitialId : units.androidInterstitialId;
        _bannerId = ios ? units.iosBannerId : units.androidBannerId;
        _rewardId = ios ? units.iosRewardId : units.androidRewardId;
    }
    _iosAppId = units.iosAppId;
}

// ---- start-up ----

void AdMobAsV3::startNetwork() {
    log(std::string("consent acquired with IBA value : ") + (BootUp::instance().isIBA() ? "true" : "false"));
    log("Init AdMob...");
    _plugin->initialise(_iosAppId);
    if (_plugin->isInterstitialSupported()) {
        interstitial = _plugin->createInterstitial();
        interstitial->setAdUnitId(_interstitialId);
        // Attached before the preload below, so that its answer finds the handlers in place.
        attachInterstitialCallbacks();
        if (_preloadInterstitial) {
            log("preloading interstitial");
            loadInterstitialAd(false, 0, true);
        }
    }
    // An empty id switches the format off: the object stays null, and showRewardAd then answers
    // FAILED_LOAD.
    if (!_rewardId.empty() && _plugin->isRewardedVideoSupported()) createRewardedVideo();
    // The banner is only prepared here; its first request is made by placeBanner.
    if (!_bannerId.empty()) {
        adView = _plugin->createAdView();
        adView->setAdSize(AdView::Size::SmartBanner);
        adView->setAdUnitId(_bannerId);
    }
    listenToLifecycle();
}

void AdMobAsV3::attachInterstitialCallbacks() {
    AdCallbacks callbacks;
    callbacks.loaded = guarded(std::function<void()>([] { log("Interstitial Received"); }));
    callbacks.error = guarded(std::function<void(int)>([this](int code) { onInterstitialError(code); }));
    callbacks.opened = guarded(std::function<void()>([this] { onInterstitialOpened(); }));
    callbacks.closed = guarded(std::function<void()>([this] { onInterstitialClosed(); }));
    callbacks.leftApplication = guarded(std::function<void()>([this] { onInterstitialLeft(); }));
    interstitial->setCallbacks(std::move(callbacks));
}

// Both going to the background and exiting close the showAds gate. Only the first sets
// deactivateMode, which makes onWaitTick extend its wait and onLoadingFrame hold its bar.
void AdMobAsV3::listenToLifecycle() {
    auto& app = NativeApplication::instance();
    _deactivateListener =
        app.addEventListener(Event::DEACTIVATE, guarded(std::function<void(Event&)>([this](Event&) {
                                 log("onDeactivate AdMob");
                                 showAds = false;
                                 deactivateMode = true;
                             })));
    _exitingListener =
        app.addEventListener(Event::EXITING, guarded(std::function<void(Event&)>([this](Event&) {
                                 log("onExiting AdMob");
                                 showAds = false;
                             })));
    _activateListener = app.addEventListener(
        Event::ACTIVATE, guarded(std::function<void(Event&)>([this](Event&) { onActivate(); })));
}

// Restarts the hold-back that canShowInterstitial and canShowReward measure from
// timerLastActivate. A timer still running at this point is given up, and the caller is told at
// once with FAILED_LOAD and TIMER_ENDED.
void AdMobAsV3::onActivate() {
    log("onActivate AdMob");
    timerLastActivate = nowMs();
    showAds = true;
    deactivateMode = false;
    if (timerRunning()) {
        stopTimer();
        send(FAILED_LOAD);
        send(TIMER_ENDED);
    }
}

bool AdMobAsV3::isSupported() const {
    return _plugin && _plugin->isSupported();
}

double AdMobAsV3::getScreenInche() const {
    return Device::current().screenInches();
}

bool AdMobAsV3::isTablet() const {
    return Device::current().isTablet();
}

// ---- requests ----

AdRequest AdMobAsV3::buildRequest() {
    auto& boot = BootUp::instance();
    const std::string rating = boot.getContentRating();
    // An empty answer keeps the rating used before, which is "T" until a first one arrives.
    if (!rating.empty() && rating != _contentRating) _contentRating = rating;
    log("Content Rating : " + _contentRating);
    AdRequestBuilder builder;
    builder.maxAdContentRating(_contentRating);
    // At most one child tag goes into a request; when both answers hold, the EU one wins.
    if (boot.isCoppaEU()) {
        builder.tagForUnderAgeOfConsent(true);
        log("COPPA EU served");
    } else if (boot.isCoppa()) {
        builder.tagForChildDirectedTreatment(true);
        log("COPPA served");
    } else {
        log("IBA served");
    }
    for (auto& id : testDevices()) builder.addTestDevice(id);
    return builder.build();
}

// False when the plug-in refuses the request and also when there is no interstitial object yet;
// callers turn either into FAILED_LOAD.
bool AdMobAsV3::loadWithRequest() {
    return interstitial && interstitial->load(buildRequest());
}

// ---- interstitials: loading ----

void AdMobAsV3::loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload) {
    // While showAds is false the call ends without any event; the other refusals below answer
    // FAILED_LOAD. After the checks there are three ways on: an auto-display load, a plain
    // preload, or a timed wait that shows the ad itself.
    if (!showAds) return;
    if (!_plugin || !_plugin->isInterstitialSupported()) {
        log("Interstitials Ad not supported");
        send(FAILED_LOAD);
        return;
    }
    // With the limit at 8, the eighth counted show brings the counter to 8 and the next load is
    // refused.
    if (interstialShowedUp >= interstialShowedUpMax) {
        log("reached Maximum Interstitial Limit");
        send(FAILED_LOAD);
        return;
    }
    if (autoDisplay) {
        // Counted at the request, because an auto-display load does not pass through showNow,
        // where other shows are counted.
        if (loadWithRequest())
            ++interstialShowedUp;
        else
            send(FAILED_LOAD);
        return;
    }
    if (preload) {
        if (!loadWithRequest()) send(FAILED_LOAD);
        return;
    }
    startWaitTimer(maxDelaySecond);
}

// A loaded ad is shown by a single tick after 3 seconds. Otherwise a load is asked for and checked
// once a second: with maxDelaySecond at 5 there are up to five checks before the wait fails. Zero
// or a negative value gives a repeat count of 0, a wait without end.
void AdMobAsV3::startWaitTimer(int maxDelaySecond) {
    if (isInterstitialReady()) {
        log("interstitial ready");
        replaceTimer(std::make_shared<Timer>(3000, 1));
    } else {
        if (!loadWithRequest()) {
            // A refused load also ends an earlier wait, which would otherwise go on ticking after
            // the caller was told of the failure.
            stopTimer();
            send(FAILED_LOAD);
            return;
        }
        replaceTimer(std::make_shared<Timer>(1000, std::max(0, maxDelaySecond)));
    }
    timer->addEventListener(TimerEvent::TIMER,
                            guarded(std::function<void(Event&)>([this](Event&) { onWaitTick(); })));
    timer->addEventListener(TimerEvent::TIMER_COMPLETE,
                            guarded(std::function<void(Event&)>([this](Event&) { onWaitComplete(); })));
    timer->start();
}

void AdMobAsV3::onWaitTick() {
    if (interstitial && interstitial->isLoaded() && showAds) {
        // Stopped before the show, because showInterstitialAd sends events and a listener may
        // start a new wait, which a later stop would hit instead.
        timer->stop();
        showInterstitialAd();
        log("timer interstitial stopped");
    } else if (!showAds && deactivateMode) {
        // Each tick spent in the background adds one to the count, so it uses up none of the wait:
        // a limit of 5 becomes 6, then 7.
        log("timer is extended");
        // A wait without end stays without end.
        if (timer->repeatCount() > 0) timer->setRepeatCount(timer->repeatCount() + 1);
    } else {
        log("timer interstitial not ready");
    }
}

void AdMobAsV3::onWaitComplete() {
    send(FAILED_LOAD);
    send(TIMER_ENDED);
    log("Timer interstitial ended");
}

// Both users of the timer come through here, so at most one wait runs and the replaced one ends
// without an event.
void AdMobAsV3::replaceTimer(std::shared_ptr<Timer> next) {
    stopTimer();
    timer = std::move(next);
}

// The old timer is stopped, so that a wait nobody can reach any more sends nothing; it is let go
// only after this step, since this may run inside one of its own ticks.
void AdMobAsV3::stopTimer() {
    if (!timer) return;
    timer->stop();
    timer->removeAllListeners();
    // The pending lambda holds the last reference taken from this member, which frees the timer
    // after the current tick has returned.
    if (Scheduler::hasCurrent()) Scheduler::current().setTimeout(0, [old = std::move(timer)] {});
    // The move has already emptied the pointer when there is a scheduler; without one, this line
    // lets the timer go.
    timer.reset();
}

bool AdMobAsV3::timerRunning() const {
    return timer && timer->running();
}

// Looks at loading only. It ignores the hold-back after a return to the foreground, so a show can
// still be refused after this has said true.
bool AdMobAsV3::isInterstitialReady() const {
    if (!showAds) return false;
    const bool ready = interstitial && interstitial->isLoaded();
    log(ready ? "pending interstitial ready!" : "pending interstitial not ready!");
    return ready;
}

// ---- interstitials: showing ----

bool AdMobAsV3::canShowInterstitial() const {
    // The comparison is strict: after a return at 10000 ms, 17000 is still refused and 17001
    // passes. Before the first ACTIVATE the start is 0, so the clock itself must have passed 7000.
    return interstitial && interstitial->isLoaded() && showAds &&
           nowMs() - timerLastActivate > ACTIVATE_TIME_DELAY;
}

void AdMobAsV3::showInterstitialAd(bool displayLoadMc) {
    if (!showAds) return;
    if (!_plugin || !_plugin->isInterstitialSupported()) {
        log("Interstitials not supported");
        send(FAILED_LOAD);
        return;
    }
    log("pending interstitial showed!");
    // The banner goes before it is known whether the interstitial can be shown, so DESTROY_BANNER
    // is sent even when the show then fails.
    destroyAd();
    if (displayLoadMc) {
        // With a loading message, readiness is judged only when the bar is full, in
        // endLoadingMessage.
        startLoadingMessage();
    } else if (canShowInterstitial()) {
        showNow();
    } else {
        failShow(false);
    }
}

// Only a successful show raises _interstitialShowing and the run's counter. The opened, closed and
// error handlers rely on that flag.
void AdMobAsV3::showNow() {
    if (!interstitial->show()) {
        failShow(false);
        return;
    }
    _interstitialShowing = true;
    ++interstialShowedUp;
}

void AdMobAsV3::failShow(bool timerEnded) {
    log("interstitial not ready or loadinterstitial was set autodisplay to true");
    send(FAILED_LOAD);
    if (timerEnded) send(TIMER_ENDED);
}

// A message that is still held but has been taken off its parent counts as gone.
bool AdMobAsV3::loadingOnStage() const {
    return loadingMc && loadingMc->parent();
}

// An earlier message is removed first, so only one is ever tracked. The scale stretches the clip
// from the design size to the real stage: a stage twice as wide as Stage::kWidth gives a
// horizontal scale of 2.
void AdMobAsV3::startLoadingMessage() {
    removeLoading();
    loadingMc = Loading::create();
    loadingMc->setX(0);
    loadingMc->setY(0);
    loadingMc->setScaleX(_stageWidth / Stage::kWidth);
    loadingMc->setScaleY(_stageHeight / Stage::kHeight);
    loadingMc->setName("loadingMessageAd");
    if (_stage) _stage->addChild(loadingMc);
    _frameLoaded = 0;
    _percentage = 0;
    _loadingTick = loadingMc->addEventListener(
        Event::ENTER_FRAME, guarded(std::function<void(Event&)>([this](Event&) { onLoadingFrame(); })));
}

void AdMobAsV3::onLoadingFrame() {
    if (!loadingOnStage()) {
        // Removed by a failed load or a close: the caller has had its answer.
        removeLoading();
        return;
    }
    try {
        // Three seconds' worth of frames: at a frame rate of 30 the total is 90, so frame 45 sets
        // the bar to 0.5 and frame 90 fills it.
        const double total = (_stage ? _stage->frameRate() : Scheduler::kFrameRate) * 3.0;
        // Frames that pass in the background don't count, so the bar can't fill and start a show
        // there.
        if (!deactivateMode) ++_frameLoaded;
        _percentage = _frameLoaded / total;
        if (auto* bar = loadingMc->bar()) bar->setScaleX(_percentage);
        // The small addition keeps a product that rounds to just under 100 from costing one more
        // frame.
        if (std::floor(_percentage * 100 + 1e-9) < 100) return;
        // Taken off before the show, or the next frame would find the bar still full and start a
        // second one.
        loadingMc->removeEventListener(Event::ENTER_FRAME, _loadingTick);
        _loadingTick = 0;
        endLoadingMessage();
    } catch (const std::exception&) {
        log("showLoadingCallBack error");
        try {
            // A non-zero id means the error came before the listener was removed above; left in
            // place, it would run again on the next frame.
            if (loadingMc && _loadingTick) loadingMc->removeEventListener(Event::ENTER_FRAME, _loadingTick);
            _loadingTick = 0;
            failShow(true);
            if (loadingOnStage()) fadeOut(loadingMc, [this] { closeMcLoading(); });
        } catch (const std::exception&) {
            log("showLoadingCallBack error sublevel");
        }
    }
}

void AdMobAsV3::endLoadingMessage() {
    if (canShowInterstitial()) {
        showNow();
        // showNow returns nothing, so the flag tells whether it worked. On success the message
        // stays on stage beneath the ad until the close or error handler clears it.
        if (_interstitialShowing) return;
        // showNow has answered the failure already.
    } else {
        failShow(true);
    }
    if (loadingOnStage()) fadeOut(loadingMc, [this] { closeMcLoading(); });
}

// Waits _transitionStartDelay, then fades the object to transparent and calls done. The wait holds
// only a weak reference; if the object has gone meanwhile, done still runs, so the clean-up that
// hangs on it is not lost.
void AdMobAsV3::fadeOut(const std::shared_ptr<DisplayObject>& object, std::function<void()> done) {
    std::weak_ptr<DisplayObject> target = object;
    after(_transitionStartDelay, [this, target, done = std::move(done)] {
        auto object = target.lock();
        if (!object) {
            done();
            return;
        }
        object->setAlpha(1);
        TweenOptions options;
        options.ease = Ease::Linear;
        // Guarded a second time because the tween ends later than the timeout, and the wrapper may
        // be destroyed in between.
        options.onComplete = guarded(std::function<void()>(done));
        Tween::to(object, _transitionDelay, {{Tween::Prop::Alpha, 0}}, options);
    });
}

// Runs when the message has faded. The black cover only now starts its own delay and fade, so it
// outlasts the message; if there is no cover, only the message is removed.
void AdMobAsV3::closeMcLoading() {
    try {
        log("closeMcLoading called");
        fadeOutTransition();
        removeLoading();
    } catch (const std::exception&) {
        log("error closeMcLoading");
    }
}

void AdMobAsV3::fadeOutTransition() {
    auto rect = _transitionRec;
    if (!rect) {
        log("transitionRec doesnt exist");
        return;
    }
    // The lambda holds the rectangle itself, which keeps it alive until the fade is over even if
    // the member has moved on to another one.
    fadeOut(rect, [this, rect] {
        if (rect->parent())
            takeOff(rect);
        else
            log("transitionRec doesnt exist");
        // A new interstitial may have put up a fresh cover during the fade; only the faded one may
        // be forgotten here.
        if (_transitionRec == rect) _transitionRec.reset();
    });
}

// Does nothing on a second call, so every path that ends the message can call it without checking
// first.
void AdMobAsV3::removeLoading() {
    if (!loadingMc) return;
    if (_loadingTick) loadingMc->removeEventListener(Event::ENTER_FRAME, _loadingTick);
    _loadingTick = 0;
    takeOff(loadingMc);
    loadingMc.reset();
}

void AdMobAsV3::onInterstitialOpened() {
    log("Interstitial Opened");
    if (!_interstitialShowing) {
        // Late, after its close: a cover put up now would stay over the game.
        log("no interstitial is showing; open ignored");
        return;
    }
    send(SCREEN_PRESENTED);
    log("Adding black transition scene");
    // A repeated open replaces the cover instead of stacking a second one that nothing would
    // remove.
    takeOff(_transitionRec);
    _transitionRec = filledRect(0x000000, 0, 0, _stageWidth, _stageHeight);
    _transitionRec->setName("transitionRec");
    if (_stage) _stage->addChild(_transitionRec);
    if (!loadingOnStage()) return;
    // The parts are hidden, not removed, and the message stays on stage so that the close handler
    // can still fade it out.
    for (int i = 0; i < loadingMc->numChildren(); ++i) {
        auto child = loadingMc->getChildAt(i);
        if (child && plainPart(*child)) child->setVisible(false);
    }
}

void AdMobAsV3::onInterstitialClosed() {
    log("Interstitial Closed.");
    if (!_interstitialShowing) {
        // A second close, or one without a show: the caller has gone on already.
        log("no interstitial was showing; close ignored");
        return;
    }
    // Lowered before the event is sent: a listener may show the next interstitial straight away,
    // and lowering it afterwards would wipe out that show's flag.
    _interstitialShowing = false;
    send(SCREEN_DISMISSED);
    if (_preloadInterstitial) {
        // loadInterstitialAd returns at once while showAds is false, so the gate has to be open
        // before the next preload.
        showAds = true;
        preloadNext();
    }
    // With a message on stage the cover follows later through closeMcLoading; otherwise it fades
    // by itself.
    if (loadingOnStage())
        fadeOut(loadingMc, [this] { closeMcLoading(); });
    else
        fadeOutTransition();
}

void AdMobAsV3::onInterstitialLeft() {
    log("Leave Application.");
    send(LEAVE_APPLICATION);
    if (_preloadInterstitial) preloadNext();
}

void AdMobAsV3::preloadNext() {
    log("preloading next interstitial");
    loadInterstitialAd(false, 0, true);
}

void AdMobAsV3::onInterstitialError(int code) {
    log("ERROR receiving Interstitial Ad, error code: '" + std::to_string(code) + "'");
    send(FAILED_LOAD);
    removeLoading();
    // The same callback serves failed loads and failed shows; the flag separates them, since a
    // failed load has no cover to clear.
    if (_interstitialShowing) {
        // The ad went away without a close: the black cover must not stay over the game.
        _interstitialShowing = false;
        fadeOutTransition();
    }
}

// ---- banner ----

void AdMobAsV3::showAdTop() {
    placeBanner(true);
}

void AdMobAsV3::showAdBottom() {
    placeBanner(false);
}

void AdMobAsV3::placeBanner(bool top) {
    if (!showAds) return;
    if (_bannerId.empty()) {
        log("[WARNING] no banner Id set in constructor!");
        return;
    }
    // Null until consent has been acquired; the call is then dropped, not remembered for later.
    if (!adView) return;
    adView->load(buildRequest());
    AdCallbacks callbacks;
    callbacks.loaded = guarded(std::function<void()>([this] { onBannerReceived(); }));
    callbacks.error = guarded(std::function<void(int)>(
        [](int code) { log("Error receiving banner ad, error code: " + std::to_string(code)); }));
    callbacks.opened = guarded(std::function<void()>([] { log("Banner Opened"); }));
    callbacks.closed = guarded(std::function<void()>([] { log("Banner Closed."); }));
    callbacks.leftApplication = guarded(std::function<void()>([this] {
        log("Banner Leave Application.");
        send(LEAVE_APPLICATION);
        if (adView) adView->hide();
    }));
    adView->setCallbacks(std::move(callbacks));
    adView->setPlacement(AdView::HorizontalAlign::Center,
                         top ? AdView::VerticalAlign::Top : AdView::VerticalAlign::Bottom);
    log(top ? "->display ad top..." : "->display ad bottom center...");
    // onBannerReceived reads this to choose the edge for the backdrop; anything but "top" is
    // treated as the bottom.
    _bannerPosition = top ? "top" : "bottom";
    adView->show();
}

void AdMobAsV3::onBannerReceived() {
    log("Banner Received");
    const int width = adView ? adView->widthInPixels() : 0;
    const int height = adView ? adView->heightInPixels() : 0;
    log("Banner Dimensions: " + std::to_string(width) + " x " + std::to_string(height));
    // The old shapes must leave the stage before the members are overwritten, or nothing could
    // reach them to remove them.
    removeBackdrop();
    const int screenHeight = Device::current().screenHeight();
    // Converts screen pixels to stage units. For a stage 500 high on a screen of 1000, m is 0.5: a
    // banner of 100 pixels becomes 50, the backdrop 58 and the strip 4. At the bottom the backdrop
    // starts at 442 and the strip at 438; at the top they start at 0 and 58. An unknown screen
    // height leaves the pixels unscaled.
    const double m = screenHeight > 0 ? _stageHeight / screenHeight : 1.0;
    const double banner = height * m;
    const double backdrop = banner + SUB_BANNER_SPACE * m;
    const double strip = _additionalHeight * m;
    const bool top = _bannerPosition == "top";
    const double backdropY = top ? 0 : _stageHeight - backdrop;
    const double stripY = top ? backdrop : _stageHeight - backdrop - strip;
    _subBanner = filledRect(_subBannerColor, 0, backdropY, _stageWidth, backdrop);
    _subBanner->setName("subBanner");
    _secondBanner = filledRect(_additionalColor, 0, stripY, _stageWidth, strip);
    _secondBanner->setName("secondBanner");
    addBackdrop();
}

// The shapes leave the stage but stay in their members, so addBackdrop can put the same ones back.
void AdMobAsV3::removeBackdrop() {
    takeOff(_subBanner);
    takeOff(_secondBanner);
}

void AdMobAsV3::addBackdrop() {
    if (!_stage) return;
    if (_subBanner) _stage->addChild(_subBanner);
    if (_secondBanner) _stage->addChild(_secondBanner);
}

void AdMobAsV3::refreshAd() {
    log("Refreshing banner ad.");
    if (adView) adView->load(buildRequest());
}

// The backdrop is changed first and taken off again if the banner view refuses, so no coloured bar
// is left without a banner.
bool AdMobAsV3::applyVisibility(bool visible) {
    if (visible)
        addBackdrop();
    else
        removeBackdrop();
    adIsVisible = visible;
    const bool changed = adView && (visible ? adView->show() : adView->hide());
    if (!changed) {
        log("cant change visibility - do you have an ad loaded?");
        removeBackdrop();
    }
    return changed;
}

void AdMobAsV3::setVisibility(bool visible) {
    log("Toggle visibility.");
    applyVisibility(visible);
}

void AdMobAsV3::toggleAdVisibility() {
    const bool visible = !adIsVisible;
    log("Toggle visibility.");
    // A refused toggle restores the old state, so the next call tries the same change again.
    // setVisibility keeps the wish even when it was refused.
    if (!applyVisibility(visible)) adIsVisible = !visible;
}

// The view object is kept, so a later placeBanner can load into it again. DESTROY_BANNER is sent
// even if there was no banner.
void AdMobAsV3::destroyAd() {
    log("Destroying ad.**");
    if (adView) adView->destroy();
    _bannerPosition.clear();
    removeBackdrop();
    send(DESTROY_BANNER);
    log("->ad destroyed");
}

void AdMobAsV3::timerHandlerEndDestroyBannerStart(int destroyAdDelayMilliSecond) {
    // 999 or less, including the default 0, removes the banner at once and sends no TIMER_ENDED;
    // 1000 is the first value that waits.
    if (destroyAdDelayMilliSecond <= 999) {
        destroyAd();
        log("failed starting timerHandlerEndDestroyBannerStart function because the delay is below 1 second");
        return;
    }
    log("start, timerHandlerEndDestroyBannerStart function");
    replaceTimer(std::make_shared<Timer>(destroyAdDelayMilliSecond, 1));
    timer->addEventListener(TimerEvent::TIMER_COMPLETE, guarded(std::function<void(Event&)>([this](Event&) {
                                log("end, timerHandlerEndDestroyBanner function");
                                send(TIMER_ENDED);
                                destroyAd();
                            })));
    timer->start();
}

// ---- rewarded videos ----

void AdMobAsV3::createRewardedVideo() {
    rewardedVideoAd = _plugin->createRewardedVideo();
    loadReward();
    RewardedVideoAd::Callbacks callbacks;
    callbacks.loaded = guarded(std::function<void()>([] { log("Reward Received"); }));
    callbacks.error = guarded(std::function<void(int)>([this](int code) {
        log("ERROR receiving Reward Ad, error code: '" + std::to_string(code) + "'");
        send(FAILED_LOAD);
    }));
    callbacks.opened = guarded(std::function<void()>([this] {
        log("Reward Opened");
        send(REWARDED_OPENED);
        // Cleared as a new video opens and not at the close, so didReceiveReward still gives the
        // last result after REWARDED_CLOSED.
        _rewardReceived = false;
    }));
    callbacks.videoStarted = guarded(std::function<void()>([this] {
        log("Reward video started.");
        send(REWARDED_STARTED);
        _rewardReceived = false;
    }));
    callbacks.reward = guarded(
        std::function<void(double, const std::string&)>([this](double amount, const std::string& type) {
            std::string text = std::to_string(amount);
            // to_string writes six decimals; the trailing zeros go first, then a bare point:
            // "10.000000" becomes "10." and then "10", while "2.500000" becomes "2.5".
            text.erase(text.find_last_not_of('0') + 1);
            if (!text.empty() && text.back() == '.') text.pop_back();
            log("Reward amount " + text + " won for type " + type);
            send(REWARDED_REWARDED);
            _rewardReceived = true;
        }));
    callbacks.closed = guarded(std::function<void()>([this] {
        log("Rewarded video closed.");
        send(REWARDED_CLOSED);
        // Opens the gate again without waiting for ACTIVATE, as showRewardAd returns silently
        // while it is shut.
        showAds = true;
        log("Preloading next reward");
        loadReward();
    }));
    callbacks.leftApplication = guarded(std::function<void()>([this] {
        log("Leave Application.");
        send(LEAVE_APPLICATION);
        log("preloading next reward");
        loadReward();
    }));
    rewardedVideoAd->setCallbacks(std::move(callbacks));
}

// The unit id goes along with every load, as it is never set on the object itself.
void AdMobAsV3::loadReward() {
    if (rewardedVideoAd) rewardedVideoAd->load(_rewardId, buildRequest());
}

// The same strict test as for interstitials, but with 2 seconds: after a return at 10000 ms, 12001
// is the first moment that passes.
bool AdMobAsV3::canShowReward() const {
    return rewardedVideoAd && rewardedVideoAd->isLoaded() && showAds &&
           nowMs() - timerLastActivate > ACTIVATE_TIME_DELAY_REWARD;
}

void AdMobAsV3::showRewardAd() {
    if (!showAds) return;
    if (!_plugin || !_plugin->isRewardedVideoSupported()) {
        log("Reward Ad not supported");
        send(FAILED_LOAD);
        return;
    }
    // canShowReward also covers a missing video object, so show() is reached only with a loaded
    // one.
    if (canShowReward() && rewardedVideoAd->show()) {
        log("Show Reward Ad");
        return;
    }
    send(FAILED_LOAD);
    log("The rewarded video is not yet preloaded!");
}

}  // namespace tov
