/*
 * Runs the game as a movie clip whose frames are its screens: a jump to a label fires that frame's
 * script, which drops the old screen, builds the new one in a holder under the stage map and lets
 * unused art go. Start-up makes the services and dialogs, then waits for both a bar that counts
 * ticks and a timer before it opens the start page. A click on the promotion silences the sound
 * until the app is active again or the promotion is dismissed. The promotion's handlers capture
 * the root, so the destructor takes them off before the parts they use go.
 */
#include "app/RootScene.h"

#include <cmath>
#include <random>

#include "ads/AdMobAsV3.h"
#include "ads/ChartboostAs.h"
#include "ads/RateBoxExample.h"
#include "app/LeaveUi.h"
#include "app/LoadingCurtain.h"
#include "app/RootInterstitial.h"
#include "localization/TextFieldLocField.h"
#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Stage.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/device/Device.h"
#include "platform/device/StoreLink.h"
#include "platform/library/Library.h"
#include "platform/render/FontPages.h"
#include "platform/render/TextField.h"
#include "platform/sound/SoundMixer.h"
#include "privacy/BootUp.h"
#include "privacy/privacyTxtMc.h"
#include "promo/Kelvaro.h"
#include "stages/SceneRegistry.h"
#include "stages/SoundPlayControl.h"
#include "stages/UIStartPage.h"
#include "stages/UITransitionPage.h"
#include "tov/BuildConfig.h"

namespace tov {
namespace {

// The screens after the preloader, by frame.
constexpr const char* kLabels[] = {"start", "game1", "game2", "game3", "show", "hairsalon", "cooking"};
// Frame 1, the preloader, plus the seven labels. A label added above needs this count raised, and
// one put in the middle shifts the frame constants below.
constexpr int kFrames = 8;
constexpr int kGame1Frame = 3;
constexpr int kGame3Frame = 5;
constexpr int kShowFrame = 6;
constexpr double kWaitAndGoMs = 1000;
constexpr double kToggleX = 1190;
constexpr double kToggleY = 84;
constexpr double kSettingsX = 90;
constexpr double kSettingsY = 690;

// Null when there is no shared library, so callers test the result and go on without the part.
std::shared_ptr<MovieClip> fromLibrary(const char* linkage) {
    auto library = Library::shared();
    return library ? library->create(linkage) : nullptr;
}

}  // namespace

RootScene::RootScene(const SceneRegistry& scenes, Services services)
    : _scenes(scenes), _services(std::move(services)), _screens(std::make_shared<Sprite>()) {
    setName("root");
    addFrames();
    _screens->setName("screens");
    // The holder goes in before the map, so the map is drawn over whatever screen is on show.
    addChild(_screens);
    _transitionMc = Library::shared()
                        ? Library::shared()->createAs<UITransitionPage>(UITransitionPage::kLinkage)
                        : nullptr;
    if (_transitionMc) addChild(_transitionMc);
}

RootScene::~RootScene() {
    if (_tick) removeEventListener(Event::ENTER_FRAME, _tick);
    if (intervalWaitLoadGame && Scheduler::hasCurrent()) Scheduler::current().cancel(intervalWaitLoadGame);
    if (timerPreloader) timerPreloader->stop();
    auto& dispatcher = Kelvaro::DISPACHER();
    // This dispatcher is reached through a static call and is not owned here. A handler left on it
    // would let a later click call into a destroyed root.
    dispatcher.removeEventListener(Kelvaro::MOREAPPS_CLICKED, _kelClicked);
    dispatcher.removeEventListener(Kelvaro::MOREAPPS_DISMISSED, _kelDismissed);
    dispatcher.removeEventListener(Kelvaro::BANNER_CLICKED, _kelBanner);
    if (_app) _app->removeEventListener(Event::ACTIVATE, _activateListener);
    // The screens and dialogs go before the services they listen to.
    dropScreen();
    _previous.reset();
    // The map was given a plain pointer to the curtain, so that pointer is cleared before the
    // curtain is let go.
    if (_transitionMc) _transitionMc->setCurtain(nullptr);
    if (loadingMc) removeChild(loadingMc.get());
    loadingMc.reset();
    if (leaveui && leaveui->parent()) leaveui->parent()->removeChild(leaveui.get());
    leaveui.reset();
    _transitionMc.reset();
    _interstitials.reset();
}

// Label i goes to frame i + 2: kLabels[0], "start", to frame 2 and kLabels[6], "cooking", to frame
// 8. The script captures the frame number by value because it runs after the loop has ended.
void RootScene::addFrames() {
    setTotalFrames(kFrames);
    for (int i = 0; i < kFrames - 1; ++i) {
        const int frame = i + 2;
        addFrameLabel(kLabels[i], frame);
        addFrameScript(frame, [this, frame] { enterScreen(frame); });
    }
    stop();
}

StageTransition* RootScene::transitionMc() {
    return _transitionMc.get();
}

// Null until createServices() has made the ad wrapper.
StageInterstitial* RootScene::interstitials() {
    return _interstitials.get();
}

// Start-up -----------------------------------------------------------------------------------

void RootScene::startUp() {
    // A second call does nothing. The string table must exist before the services, because
    // createRating() reads its language, and the dialogs come after the preloader's parts, so that
    // the curtain is added above them.
    if (_startedUp) return;
    _startedUp = true;
    stop();
    BootUp::init();
    _preloaderWall = fromLibrary("PreloaderWall");
    if (_preloaderWall) addChild(_preloaderWall);
    _barContent = fromLibrary("RootPreloader");
    if (_barContent) {
        _barContent->setName("bar_content");
        addChild(_barContent);
    }
    addChild(BootUp::shared());
    if (!_loc) _loc = std::make_unique<LocalizationGAMETITLE>();
    createServices();
    startPreloader();
    createDialogs();
    placePreloaderTexts();
}

// Both startUp() and openStage() come through here, so each dialog is made only if it is not there
// yet. Without a stage there is no leave dialog, and code that uses leaveui tests it for null.
void RootScene::createDialogs() {
    if (!leaveui && _services.stage) leaveui = std::make_shared<LeaveUi>(_services.stage, *this);
    if (loadingMc) return;
    loadingMc = std::make_shared<LoadingCurtain>(*this);
    addChild(loadingMc);
    if (_transitionMc) _transitionMc->setCurtain(loadingMc.get());
}

bool RootScene::openStage(const std::string& label) {
    const int stage = UITransitionPage::stageOf(label);
    if (!stage || !_transitionMc) return false;
    if (!_loc) _loc = std::make_unique<LocalizationGAMETITLE>();
    createServices();
    createDialogs();
    // The start page comes before the sum below because createRating() may have set countPlay to
    // zero and enterStart() adds one. For stage 5 the sum then adds 3, for stages 2, 3 and 4; for
    // stages 1 and 2 it adds nothing.
    gotoScreen(kStart);
    // The loading curtain counts each start of the stages 2 to the one before.
    countPlay += std::max(0, stage - 2);
    _transitionMc->work(label, 2, stage);
    // The page the stages before would have left in view ("game2" keeps the page of "game1").
    _transitionMc->showPage(UITransitionPage::pageOf(stage));
    return true;
}

void RootScene::createServices() {
    AdMobAsV3::Units units;
    units.androidInterstitialId = build::kAdMobInterstitialId;
    units.stageWidth = Stage::kWidth;
    units.stageHeight = Stage::kHeight;
    units.preloadInterstitial = true;
    if (!adMob) {
        adMob = std::make_shared<AdMobAsV3>(_services.adMob, _services.stage, units);
        _interstitials = std::make_unique<RootInterstitial>(*adMob);
    }
    Kelvaro::init(build::kGameKey);
    listenToPromotion();
    KelvaroOutClick = false;
    // The rating prompt exists only where ads are supported. Elsewhere rateBox stays null and
    // rateUs() opens the store page instead.
    if (adMob->isSupported() && !rateBox) createRating();
    ShellHost::chartBoostInterstitial = false;
    if (!chartboostCl) {
        chartboostCl =
            std::make_shared<ChartboostAs>(_services.chartboost, _services.stage,
                                           ChartboostAs::Ids{.androidAppId = build::kChartboostAppId,
                                                             .androidSigId = build::kChartboostSignature},
                                           this);
        // chartBoost stays null until the network reports that it is ready, which is why
        // enterShow() tests it.
        chartboostCl->addEventListener(
            ChartboostAs::INIT_READY, [this](Event&) { chartBoost = chartboostCl->getChartboostInstance(); });
    }
    // The stage's alignment, exact-fit scaling and full screen are the host's (RunLoop).
}

void RootScene::listenToPromotion() {
    auto& dispatcher = Kelvaro::DISPACHER();
    _kelClicked = dispatcher.addEventListener(
        Kelvaro::MOREAPPS_CLICKED, [this](Event&) { kelOutClick(); }, false, kPriority);
    _kelDismissed = dispatcher.addEventListener(
        Kelvaro::MOREAPPS_DISMISSED, [this](Event&) { kelMoreAppsDismissed(); }, false, kPriority);
    _kelBanner = dispatcher.addEventListener(
        Kelvaro::BANNER_CLICKED, [this](Event&) { kelOutClick(); }, false, kPriority);
    _app = &NativeApplication::instance();
}

// Starts the play count again from zero. Off Android the app id is emptied and the inline store
// view is turned on; with no current language the prompt is made with "EN".
void RootScene::createRating() {
    countPlay = 0;
    const bool android = Device::current().manufacturer().find("Android") != std::string::npos;
    RateBoxExample::Settings settings;
    if (!android) settings.appId = "";
    auto lang = _loc->langNow();
    rateBox = std::make_unique<RateBoxExample>(_services.rating, _loc.get(), lang ? lang->short_ : "EN",
                                               std::move(settings));
    if (!android) rateBox->enableInlineStoreView();
}

// The preloader --------------------------------------------------------------------------------

void RootScene::startPreloader() {
    // Two waits start here and both must end before the start page: the bar, moved on by each
    // frame, and a timer of 5 × 1000 = 5000 ms. The timer does not wait for consent as the bar
    // does.
    _tick = addEventListener(Event::ENTER_FRAME, [this](Event&) { progressing(); });
    totalFrameToLoad = 0;
    frameLoaded = 0;
    percentage = 0;
    delaycount = 5;
    if (_barContent) {
        if (auto text = _barContent->getChild<TextField>("Loader_txt")) text->setText("");
        if (auto bar = _barContent->getChild<MovieClip>("loadbar"))
            if (auto fill = bar->getChildByName("bar")) fill->setScaleX(0);
    }
    interstitialSkip = 0;
    preloaderActive = true;
    timerPreloader = std::make_shared<Timer>(delaycount * 1000.0, 1);
    timerPreloader->addEventListener(TimerEvent::TIMER, [this](Event&) { startGamePreloader(); });
    timerPreloader->start();
}

void RootScene::placePreloaderTexts() {
    if (!_barContent) return;
    if (auto loading = _barContent->getChild<TextField>("loading"))
        _loc->locText(std::make_shared<TextFieldLocField>(loading), LocalizationGAMETITLE::IDS_TR_LOADING, 1,
                      true, Localization::CASE_UP);
    if (auto wait = _barContent->getChild<TextField>("wait"))
        _loc->locText(std::make_shared<TextFieldLocField>(wait), LocalizationGAMETITLE::IDS_TR_PLEASE_WAIT,
                      1);
    _barContent->gotoAndStop(2);
}

// Until consent is initialised each tick returns early and the bar stays empty. At 30 frames a
// second the full count is 30 × 5 = 150 ticks, so tick 75 shows 50% and tick 149 still shows 99%,
// because the share is rounded down.
void RootScene::progressing() {
    if (!BootUp::exists() || !BootUp::instance().isInit()) return;
    Kelvaro::initByEvent();
    const Stage* on = stage();
    totalFrameToLoad = (on ? on->frameRate() : Scheduler::kFrameRate) * delaycount;
    frameLoaded += 1;
    percentage = std::min(1.0, frameLoaded / totalFrameToLoad);
    const int shown = static_cast<int>(std::floor(percentage * 100));
    if (_barContent) {
        if (auto text = _barContent->getChild<TextField>("Loader_txt"))
            text->setText(std::to_string(shown) + "%");
        if (auto bar = _barContent->getChild<MovieClip>("loadbar"))
            if (auto fill = bar->getChildByName("bar")) fill->setScaleX(percentage);
    }
    if (shown < 100) return;
    // With the bar full the tick handler goes, or each further frame would set another interval.
    // The zeroed id tells the destructor that there is nothing left to remove.
    removeEventListener(Event::ENTER_FRAME, _tick);
    _tick = 0;
    intervalWaitLoadGame = Scheduler::current().setInterval(kWaitAndGoMs, [this] { doLoadGame(); });
}

// The timer's end sets interstitialSkip, the mark doLoadGame() waits for.
void RootScene::startGamePreloader() {
    preloaderActive = false;
    timerPreloader.reset();
    interstitialSkip = 1;
}

// Called by a repeating interval, so returning early only means another try a second later. Once
// the way is clear the interval must be cancelled, or it would send the player back to the start
// page every second.
void RootScene::doLoadGame() {
    if (!interstitialSkip || (leaveui && (leaveui->resumeOn || leaveui->backgroundMode))) return;
    preloaderActive = false;
    Scheduler::current().cancel(intervalWaitLoadGame);
    intervalWaitLoadGame = 0;
    gotoScreen(kStart);
}

// Screens --------------------------------------------------------------------------------------

void RootScene::gotoScreen(const std::string& label) {
    // The jump fires the frame's script, and that calls enterScreen().
    gotoAndStop(label);
}

// The old screen leaves before the new one is built, and art is released last, since only what is
// on the stage by then keeps its art. The preloader's parts go with the first screen; after that
// both pointers are null and the loop does nothing.
void RootScene::enterScreen(int frame) {
    stop();
    for (auto* part : {&_preloaderWall, &_barContent}) {
        if (*part) removeChild(part->get());
        part->reset();
    }
    dropScreen();
    if (frame == kStartFrame) {
        enterStart();
    } else {
        enterStage(frame);
    }
    releaseArtOffStage();
}

// A label without an entry, or an entry without a builder, gives a null screen. The backdrop is
// looked up only when a screen was built, which also keeps a null entry from being read.
void RootScene::enterStage(int frame) {
    const SceneEntry* entry = _scenes.find(currentLabel());
    auto screen = entry && entry->build ? entry->build() : nullptr;
    if (!screen) Log::write("[Root] no stage for \"" + currentLabel() + "\": its screen stays empty");
    auto backdrop = screen && !entry->backdrop.empty() ? fromLibrary(entry->backdrop.c_str()) : nullptr;
    host(std::move(screen), std::move(backdrop));
    if (frame == kGame1Frame) pageMapTo(1);
    if (frame == kGame3Frame) pageMapTo(2);
    if (frame == kShowFrame) enterShow();
}

// The art the screen gone drew from is let go (parsed again if shown again); what is on stage
// now, the new screen, the map and the dialogs up, keeps its parsed art and rasters.
void RootScene::releaseArtOffStage() {
    // A root that is not on a stage is used as the top itself, so its own children still keep
    // their art.
    const DisplayObject* top = stage();
    auto library = Library::shared();
    if (!library) return;
    const std::size_t files = library->releaseArtOutside(top ? *top : *this);
    Log::write("[Root] \"" + currentLabel() + "\" at frame " +
               std::to_string(Scheduler::current().frameCount()) + ": the art of " + std::to_string(files) +
               " files let go");
    // After the new screen's first frame, whose rasters take much of what was freed and whose
    // text reads the font pages it needs; those of fonts no longer drawn (the start page's
    // language names in the CJK faces) leave.
    Scheduler::current().setTimeout(1000.0 / Scheduler::kFrameRate, [files] {
        // The task captures only the file count and not the root, so it can still run after the
        // root is gone.
        if (files > 0) ArtFiles::returnFreedMemory();
        FontPages::release();
    });
}

// The screen that leaves is kept until the next change: the hand-over that sends the root on
// runs inside that screen's own handlers.
void RootScene::dropScreen() {
    // On the way from "start" to "game1" to "game2", _previous holds the start page during "game1"
    // and gives it up on entering "game2". Releasing a screen at once could destroy it while its
    // own handler is still running.
    _screens->removeChildren();
    _previous = std::move(_screen);
    _bgMc.reset();
}

void RootScene::host(std::shared_ptr<MovieClip> screen, std::shared_ptr<MovieClip> backdrop) {
    _bgMc = std::move(backdrop);
    _screen = std::move(screen);
    if (_bgMc) _screens->addChild(_bgMc);
    if (_screen) _screens->addChild(_screen);
}

void RootScene::enterStart() {
    auto page = fromLibrary(UIStartPage::kLinkage);
    if (page && BootUp::exists()) {
        auto settings = std::make_shared<privacyTxtMc>();
        settings->setPosition(kSettingsX, kSettingsY);
        page->addChild(settings);
    }
    host(std::move(page), nullptr);
    addMusicToggle();
    if (adMob && adMob->isSupported() && rateBox) {
        // The conditions are tested before this visit is counted, so a visit does not count
        // towards its own prompt.
        if (rateBox->areRatingConditionsMet() && !rateBox->didRateCurrentVersion())
            rateBox->showRatingDialog();
        rateBox->incrementEventCounter();
    }
    // Raised before showRateButton() reads it.
    ++countPlay;
    showRateButton();
    stop();
    _chh = 0;
}

void RootScene::showRateButton() {
    auto button = _screen ? _screen->getChild<Sprite>("rateus_btn") : nullptr;
    if (!button) return;
    button->setButtonMode(true);
    button->setMouseChildren(false);
    button->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { rateUs(); });
    // After createRating() has set the count to zero, the first start page makes it 1 and hides
    // the button; from 2 on it shows, unless this version was already rated. Without a rating
    // prompt the button's visibility is left as it is.
    if (rateBox) button->setVisible(countPlay > 1 && !rateBox->didRateCurrentVersion());
}

// The rating prompt where there is one; else the game's store page, through the store link (and
// so behind the parental gate in a build for stores for children).
void RootScene::rateUs() {
    if (rateBox)
        rateBox->showRatingDialog();
    else
        StoreLink::open(build::kStoreUrl);
}

// Turns the page only while the map stands on its frame 2; at other times the call is dropped.
void RootScene::pageMapTo(int page) {
    if (_transitionMc && _transitionMc->currentFrame() == 2) _transitionMc->showPage(page);
}

// Does nothing where the first ad network is unsupported. Its ad is hidden even when the second
// network is not ready; the flag is raised only when an interstitial is asked for, and before the
// call that shows it.
void RootScene::enterShow() {
    if (!adMob || !adMob->isSupported()) return;
    adMob->setVisibility(false);
    if (!chartBoost) return;
    ShellHost::chartBoostInterstitial = true;
    chartBoost->showInterstitial(ChartboostPlugin::kDefaultLocation);
}

// The music toggle is one for every screen after the preloader; it is drawn by the library.
void RootScene::addMusicToggle() {
    // Later visits to the start page find the toggle already there and keep it, with its state.
    if (_musicBtn) return;
    _musicBtn = std::make_shared<MovieClip>();
    _musicBtn->setName("musicBtn");
    _musicBtn->stop();
    _musicBtn->setPosition(kToggleX, kToggleY);
    if (auto toggle = fromLibrary("MusicToggle")) {
        toggle->setName("musicBtn");
        toggle->stop();
        _musicBtn->addChild(toggle);
    }
    // One place above the holder puts the toggle over the screens but under the map, whose index
    // moves up by one.
    addChildAt(_musicBtn, getChildIndex(_screens.get()) + 1);
}

// Sound and the more-games action ------------------------------------------------------------

void RootScene::activateSound(bool activate) {
    // Ignored on the preloader. Turning off stops every sound in the mixer, while turning on
    // starts the music only if soundOn() allows it.
    if (currentFrame() == kPreloaderFrame) return;
    if (!activate) {
        if (SoundMixer::hasCurrent()) SoundMixer::current().stopAll();
        return;
    }
    if (soundOn()) SoundPlayControl::playSoundMethod("bg", "BGM");
}

// The ad hidden here is shown again by kelMoreAppsDismissed(). The event may be null, for a call
// made without a click.
void RootScene::btnLinkHandler(Event* event) {
    if (event) event->stopPropagation();
    if (adMob) adMob->setVisibility(false);
    Kelvaro::showMoreGamesApp(*this);
}

// The draw is at least 0 and below 1, so with low 2 and high 5 a draw of 0.99 gives floor(0.99 ×
// 4) + 2 = 5 and a draw of 0 gives 2. The engine is seeded once and shared by all calls.
int RootScene::randomNumber(int low, int high) {
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_real_distribution<double> random(0.0, 1.0);
    return static_cast<int>(std::floor(random(engine) * (1 + high - low))) + low;
}

// Replaces a listener left from an earlier click, so that only one waits for the app's return.
// _app is set by listenToPromotion(), which also adds the handlers that lead here.
void RootScene::kelOutClick() {
    KelvaroOutClick = true;
    activateSound(false);
    ShellHost::chartBoostInterstitial = true;
    if (_activateListener) _app->removeEventListener(Event::ACTIVATE, _activateListener);
    _activateListener = _app->addEventListener(Event::ACTIVATE, [this](Event&) { kelvaroOnActivate(); });
}

// Works once for each click out. If the dismissal came first the flag is already down and the
// sound is not started twice; with the resume panel up the sound stays off, though the flag is
// still cleared.
void RootScene::kelvaroOnActivate() {
    _app->removeEventListener(Event::ACTIVATE, _activateListener);
    _activateListener = 0;
    if (!KelvaroOutClick) return;
    if (!leaveui || !leaveui->resumeOn) activateSound(true);
    KelvaroOutClick = false;
}

// Sound is restored only if a click had silenced it, but the ad is shown again in either case,
// since btnLinkHandler() hides it without raising the flag.
void RootScene::kelMoreAppsDismissed() {
    if (KelvaroOutClick) {
        activateSound(true);
        KelvaroOutClick = false;
    }
    if (adMob) adMob->setVisibility(true);
}

}  // namespace tov
