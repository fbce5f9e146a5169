#pragma once
#include <memory>
#include <string>

#include "ads/IChartboostRoot.h"
#include "app/ShellHost.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/MovieClip.h"
#include "platform/core/Scheduler.h"
#include "stages/GameRoot.h"

namespace tov {

class AdMobPlugin;
class NativeApplication;
class ChartboostAs;
class ChartboostPlugin;
class LeaveUi;
class LoadingCurtain;
class RateBoxExample;
class RatingService;
class RootInterstitial;
class SceneRegistry;
class Stage;
class Timer;
class UITransitionPage;

// The game's root scene: its frames are the screens — 1 the preloader, 2 "start", 3 "game1",
// 4 "game2", 5 "game3", 6 "show", 7 "hairsalon", 8 "cooking". Entering a frame builds that
// screen afresh (the start page, or the stage the scene registry holds under the label; a label
// with no stage leaves its frame empty) and drops the one before.
//
// startUp() is the start of the run: the consent bootstrap on the root, the string table, the
// ad wrapper, the cross-promotion key and its handlers, the rating prompt, the second network,
// then the preloader. The preloader's bar counts only once consent is in, over the frame rate
// × 5 ticks; the start page comes once the bar is full, at least 5 s after the start, and only
// while the app is in front with no resume panel up (checked once a second).
//
// The fields keep the names the screens and dialogs use (countPlay, preloaderActive, chh, ...);
// the leave dialog and the loading curtain see the root as their ShellHost.
class RootScene : public MovieClip, public GameRoot, public ShellHost, public IChartboostRoot {
public:
    static constexpr const char* kStart = "start";
    static constexpr const char* kShow = "show";
    static constexpr int kPreloaderFrame = 1;
    static constexpr int kStartFrame = 2;
    static constexpr int kPriority = 10;  // of the handlers on the promotion client's dispatcher

    // What the ad wrappers and the rating prompt talk to.
    struct Services {
        std::shared_ptr<Stage> stage;
        std::shared_ptr<AdMobPlugin> adMob;
        std::shared_ptr<ChartboostPlugin> chartboost;
        std::shared_ptr<RatingService> rating;
    };

    // The registry must outlive the root.
    RootScene(const SceneRegistry& scenes, Services services);
    ~RootScene() override;

    void startUp();
    // Instead of the start-up's preloader: the start page visited, then the stage map handing
    // over to the stage under the label as if the stages before it had been played. False for a
    // label that is no stage of the map.
    bool openStage(const std::string& label);

    // GameRoot
    Localization* LOC() override { return _loc.get(); }
    StageTransition* transitionMc() override;
    std::shared_ptr<MovieClip> musicBtn() const override { return _musicBtn; }
    std::shared_ptr<MovieClip> bgMc() const override { return _bgMc; }
    void btnLinkHandler(Event* event) override;
    void activateSound(bool activate) override;
    void setPreloaderActive(bool active) override { preloaderActive = active; }
    // ShellHost
    int rootFrame() const override { return currentFrame(); }
    StageInterstitial* interstitials() override;
    void gotoScreen(const std::string& label) override;
    int chh() const override { return _chh; }
    void setChh(int page) override { _chh = page; }

    // IChartboostRoot: the flag is ShellHost's.
    bool chartBoostInterstitial() const override { return ShellHost::chartBoostInterstitial; }
    void setChartBoostInterstitial(bool on) override { ShellHost::chartBoostInterstitial = on; }

    // A whole number from low to high, both included.
    static int randomNumber(int low = 0, int high = 1);

    // Whether the library gave the stage map (nothing runs without it).
    bool built() const { return _transitionMc != nullptr; }
    UITransitionPage& map() const { return *_transitionMc; }
    // The screen on show (the start page or a stage), null on the preloader or an empty frame.
    const std::shared_ptr<MovieClip>& screen() const { return _screen; }
    MovieClip* barContent() const { return _barContent.get(); }

    // The root's fields by the names the screens use (adMob, countPlay, preloaderActive and
    // chartBoostInterstitial are ShellHost's).
    std::unique_ptr<RateBoxExample> rateBox;
    std::shared_ptr<ChartboostAs> chartboostCl;
    std::shared_ptr<ChartboostPlugin> chartBoost;
    bool KelvaroOutClick = false;
    int delaycount = 5;
    double totalFrameToLoad = 0;
    double frameLoaded = 0;
    double percentage = 0;
    int interstitialSkip = 0;
    // The leave and resume dialog, and the loading curtain the stage map starts for stages 2
    // to 5; both made at the start-up (or when a stage is opened through the map).
    std::shared_ptr<LeaveUi> leaveui;
    std::shared_ptr<LoadingCurtain> loadingMc;

private:
    void addFrames();
    void createServices();
    void createDialogs();
    void listenToPromotion();
    void createRating();
    void startPreloader();
    void placePreloaderTexts();
    void progressing();
    void startGamePreloader();
    void doLoadGame();
    void enterScreen(int frame);
    void enterStage(int frame);
    void releaseArtOffStage();
    void dropScreen();
    void host(std::shared_ptr<MovieClip> screen, std::shared_ptr<MovieClip> backdrop);
    void enterStart();
    void showRateButton();
    void rateUs();
    void pageMapTo(int page);
    void enterShow();
    void addMusicToggle();
    void kelOutClick();
    void kelvaroOnActivate();
    void kelMoreAppsDismissed();

    const SceneRegistry& _scenes;
    Services _services;
    std::unique_ptr<LocalizationGAMETITLE> _loc;
    std::unique_ptr<RootInterstitial> _interstitials;
    std::shared_ptr<UITransitionPage> _transitionMc;
    std::shared_ptr<Sprite> _screens;  // the dress-up scene under the screen on show
    std::shared_ptr<MovieClip> _screen;
    std::shared_ptr<MovieClip> _previous;
    std::shared_ptr<MovieClip> _bgMc;
    std::shared_ptr<MovieClip> _preloaderWall;
    std::shared_ptr<MovieClip> _barContent;
    std::shared_ptr<MovieClip> _musicBtn;
    std::shared_ptr<Timer> timerPreloader;
    Scheduler::TaskId intervalWaitLoadGame = 0;
    bool _startedUp = false;
    int _chh = 0;
    NativeApplication* _app = nullptr;  // the run's, once the services are made
    ListenerId _tick = 0;
    ListenerId _activateListener = 0;
    ListenerId _kelClicked = 0;
    ListenerId _kelDismissed = 0;
    ListenerId _kelBanner = 0;
};

}  // namespace tov
