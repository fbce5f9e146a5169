#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/ConsentWait.h"
#include "platform/core/Sprite.h"
#include "platform/device/AdMobPlugin.h"

namespace tov {

class Loading;
class Shape;
class Stage;
class Timer;

// The AdMob wrapper: a banner with a coloured backdrop, preloaded interstitials shown behind a
// short loading message (at most eight a run, held back for seven seconds after each return to
// the foreground) and rewarded videos. It turns the plug-in's callbacks into ten plain events
// and covers the stage with a black rectangle while an interstitial is open. Nothing reaches the
// network before the consent bootstrap has acquired consent; the consent answers give the
// content rating and the child tags of every request. Every log line starts with "[AdMob] ".
class AdMobAsV3 : public Sprite {
public:
    static constexpr const char* DESTROY_BANNER = "DESTROY_BANNER";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* LEAVE_APPLICATION = "LEAVE_APPLICATION";
    static constexpr const char* TIMER_ENDED = "TIMER_ENDED";
    static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
    static constexpr const char* REWARDED_OPENED = "REWARDED_OPENED";
    static constexpr const char* REWARDED_STARTED = "REWARDED_STARTED";
    static constexpr const char* REWARDED_REWARDED = "REWARDED_REWARDED";
    static constexpr const char* REWARDED_CLOSED = "REWARDED_CLOSED";

    static constexpr int ACTIVATE_TIME_DELAY = 7000;
    static constexpr int ACTIVATE_TIME_DELAY_REWARD = 2000;
    static constexpr int SUB_BANNER_SPACE = 16;

    // The constructor's arguments after the stage, in their usual order. The stage size and the
    // child-directed flag are kept for callers only: the size is read from the stage, and child
    // protection comes from the consent answers.
    struct Units {
        std::string androidBannerId;
        std::string androidInterstitialId;
        std::string iosBannerId;
        std::string iosInterstitialId;
        double stageWidth = 700;
        double stageHeight = 500;
        bool childDirected = false;
        bool testMode = false;
        bool preloadInterstitial = true;
        std::string iosAppId;
        std::string androidRewardId;
        std::string iosRewardId;
    };

    AdMobAsV3(std::shared_ptr<AdMobPlugin> plugin, std::shared_ptr<Stage> stage);
    AdMobAsV3(std::shared_ptr<AdMobPlugin> plugin, std::shared_ptr<Stage> stage, Units units);
    ~AdMobAsV3() override;

    // Run-wide: interstitials shown (and auto-display loads asked for) in this run, and its limit.
    static int interstialShowedUp;
    static int interstialShowedUpMax;
    static bool isInit();
    // The start of a fresh run (tests).
    static void resetRun();

    bool isSupported() const;
    void showAdTop();
    void showAdBottom();
    void refreshAd();
    void toggleAdVisibility();
    void setVisibility(bool visible);
    void destroyAd();
    void timerHandlerEndDestroyBannerStart(int destroyAdDelayMilliSecond = 0);
    void loadInterstitialAd(bool autoDisplay = true, int maxDelaySecond = 0, bool preload = false);
    bool isInterstitialReady() const;
    void showInterstitialAd(bool displayLoadMc = false);
    void showRewardAd();
    bool didReceiveReward() const { return _rewardReceived; }
    void setPreloadInterstitial(bool value) { _preloadInterstitial = value; }
    double getScreenInche() const;
    bool isTablet() const;

    std::shared_ptr<AdView> adView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedVideoAd> rewardedVideoAd;
    bool showAds = true;
    bool deactivateMode = false;
    double timerLastActivate = 0;
    bool adIsVisible = true;
    std::shared_ptr<Loading> loadingMc;

    const std::string& bannerPosition() const { return _bannerPosition; }
    const std::shared_ptr<Shape>& subBanner() const { return _subBanner; }
    const std::shared_ptr<Shape>& secondBanner() const { return _secondBanner; }
    const std::shared_ptr<Shape>& transitionRec() const { return _transitionRec; }
    // True while the interstitial wait or the banner-removal delay runs.
    bool timerRunning() const;

private:
    void pickUnits(const Units& units);
    void startNetwork();
    void attachInterstitialCallbacks();
    void createRewardedVideo();
    void listenToLifecycle();
    void onActivate();

    AdRequest buildRequest();
    bool loadWithRequest();
    void startWaitTimer(int maxDelaySecond);
    void onWaitTick();
    void onWaitComplete();
    void replaceTimer(std::shared_ptr<Timer> next);
    void stopTimer();

    bool canShowInterstitial() const;
    void showNow();
    void failShow(bool timerEnded);
    void startLoadingMessage();
    void onLoadingFrame();
    void endLoadingMessage();
    void onInterstitialOpened();
    void onInterstitialClosed();
    void onInterstitialLeft();
    void onInterstitialError(int code);
    void preloadNext();
    void fadeOut(const std::shared_ptr<DisplayObject>& object, std::function<void()> done);
    void closeMcLoading();
    void fadeOutTransition();
    bool loadingOnStage() const;
    void removeLoading();

    void placeBanner(bool top);
    void onBannerReceived();
    void removeBackdrop();
    void addBackdrop();
    bool applyVisibility(bool visible);

    void loadReward();
    bool canShowReward() const;

    // Wraps a callback so that it does nothing once this wrapper is gone.
    template <class... Args>
    std::function<void(Args...)> guarded(std::function<void(Args...)> fn) const;
    void send(const char* event);
    void after(double ms, std::function<void()> fn);

    std::shared_ptr<AdMobPlugin> _plugin;
    std::shared_ptr<Stage> _stage;
    double _stageWidth;
    double _stageHeight;
    std::string _interstitialId;
    std::string _bannerId;
    std::string _rewardId;
    std::string _iosAppId;
    bool _preloadInterstitial;
    bool _interstitialShowing = false;

    std::shared_ptr<Timer> timer;
    std::string _bannerPosition;
    std::shared_ptr<Shape> _subBanner;
    std::shared_ptr<Shape> _secondBanner;
    std::uint32_t _subBannerColor = 0x000000;
    std::uint32_t _additionalColor = 0xF4DE28;
    double _additionalHeight = 8;
    std::string _contentRating = "T";
    double _frameLoaded = 0;
    double _percentage = 0;
    ListenerId _loadingTick = 0;
    std::shared_ptr<Shape> _transitionRec;
    int _transitionStartDelay = 900;
    double _transitionDelay = 0.1;
    bool _rewardReceived = false;

    std::unique_ptr<ConsentWait> _consent;
    ListenerId _activateListener = 0;
    ListenerId _deactivateListener = 0;
    ListenerId _exitingListener = 0;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace tov
