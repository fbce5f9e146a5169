/*
 * Turns application events into a dialog over the game. Listeners on the application lead to the
 * show methods, which put this clip on the stage and pick one of two panels. Being added or
 * removed then fires the stage listeners, which place the dialog and swap the ad banner for the
 * promotion and back. The sound switch and the flags for an expected loss of focus live in the
 * root and are shared with other screens.
 */
#include "app/LeaveUi.h"

#include "ads/AdMobAsV3.h"
#include "app/LeaveUiPanel.h"
#include "app/ShellHost.h"
#include "platform/core/KeyboardEvent.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Stage.h"
#include "promo/Kelvaro.h"

namespace tov {
namespace {

// Width and height from what was given: 95 % of the stage width by default, the other side
// from the 800 x 480 design when only one is given. Whole numbers, cut.
void dialogSize(const Stage& stage, int uiWidth, int uiHeight, int& width, int& height) {
    // The default width is filled in first, because the height is derived from it. On a stage 1280
    // wide, 1280 * 0.95 gives 1216 and 1216 * 480 / 800 = 729.6 is cut to 729. With a height of
    // 240 alone, the width becomes 400.
    const int w = LeaveUi::kDesignWidth;
    const int h = LeaveUi::kDesignHeight;
    if (uiWidth <= 0 && uiHeight <= 0) uiWidth = static_cast<int>(stage.stageWidth() * 0.95);
    width = uiWidth > 0 ? uiWidth : static_cast<int>(static_cast<double>(w) * uiHeight / h);
    height = uiHeight > 0 ? uiHeight : static_cast<int>(static_cast<double>(uiWidth) * h / w);
}

}  // namespace

LeaveUi::LeaveUi(std::shared_ptr<Stage> stage, ShellHost& root, int uiWidth, int uiHeight)
    : _stage(stage), _root(root), _app(NativeApplication::instance()) {
    setName("leaveui");
    stop();
    setVisible(false);
    dialogSize(*stage, uiWidth, uiHeight, _width, _height);
    _resume = LeaveUiPanel::create(LeaveUiPanel::kResume, "resume_ui");
    _leave = LeaveUiPanel::create(LeaveUiPanel::kLeave, "leave_ui");
    // Both ratios come from the size set above, so this must follow dialogSize. At 1216 x 729 they
    // are 1.52 and 1.51875, slightly uneven because the height was cut.
    for (auto* p : {_resume.get(), _leave.get()}) {
        p->setScaleX(widthRatio());
        p->setScaleY(heightRatio());
    }
    addChild(_resume);
    addChild(_leave);
    _resume->addEventListener(MouseEvent::CLICK, [this](Event&) { onResumeTap(); });
    // A panel missing from the library is replaced by an empty clip without buttons, hence the
    // null checks.
    if (auto yes = _leave->getChildByName("leaveui_yes"))
        yes->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { _app.exit(); });
    if (auto no = _leave->getChildByName("leaveui_no"))
        no->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { close(); });
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { comeOnScreen(); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { goOffScreen(); });
    listenToApplication();
}

// The application outlives the dialog and its listeners hold this pointer, so they have to go
// before the object does.
LeaveUi::~LeaveUi() {
    _app.removeEventListener(KeyboardEvent::KEY_DOWN, _keyListener);
    _app.removeEventListener(Event::DEACTIVATE, _deactivateListener);
    _app.removeEventListener(Event::ACTIVATE, _activateListener);
    _app.removeEventListener(Event::EXITING, _exitingListener);
}

void LeaveUi::listenToApplication() {
    _keyListener = _app.addEventListener(KeyboardEvent::KEY_DOWN, [this](Event& e) {
        if (auto* key = e.as<KeyboardEvent>()) onKey(*key);
    });
    _deactivateListener = _app.addEventListener(Event::DEACTIVATE, [this](Event&) { onDeactivate(); });
    // Regaining focus clears the flag and nothing else: the resume panel stays up, and the sound
    // waits for its tap.
    _activateListener = _app.addEventListener(Event::ACTIVATE, [this](Event&) { backgroundMode = false; });
    _exitingListener = _app.addEventListener(Event::EXITING, [this](Event&) { _root.activateSound(false); });
}

// preloaderActive is only read here, as whoever set it ends that wait; chartBoostInterstitial is
// used up by this call, whether or not a panel was raised.
void LeaveUi::onDeactivate() {
    backgroundMode = true;
    if (!_root.preloaderActive && !_root.chartBoostInterstitial) {
        _root.activateSound(false);
        putOnTop();
        showResume();
    }
    // An ad or a store page covers exactly one loss of focus.
    _root.chartBoostInterstitial = false;
}

void LeaveUi::onKey(KeyboardEvent& key) {
    switch (key.keyCode()) {
        case Keyboard::BACK:
            // Cancelling the default keeps Back from doing its usual work, so that the dialog can
            // answer it. Menu enters below and keeps its default.
            key.preventDefault();
            [[fallthrough]];
        case Keyboard::MENU:
            putOnTop();
            showLeave();
            return;
        case Keyboard::SEARCH:
            return;
        default:
            _root.activateSound(false);
    }
}

// The event goes out before the panels and resumeOn change, so a listener still sees the earlier
// state. Both panels are set each time, which leaves one visible whatever was up before.
void LeaveUi::showResume() {
    announce(EVENT_RESUME_OPEN);
    _leave->setVisible(false);
    _resume->setVisible(true);
    resumeOn = true;
}

void LeaveUi::showLeave() {
    announce(EVENT_LEAVE_OPEN);
    _leave->setVisible(true);
    _resume->setVisible(false);
    resumeOn = false;
}

// A tap counts only while the panel is visible, so a repeated one can't announce the close twice.
// The sound returns last, after the dialog has left its parent.
void LeaveUi::onResumeTap() {
    if (!_resume->visible()) return;
    announce(EVENT_RESUME_CLOSE);
    _resume->setVisible(false);
    close();
    _root.activateSound(true);
}

void LeaveUi::close() {
    if (parent()) parent()->removeChild(this);
    resumeOn = false;
}

// shared_from_this needs a shared_ptr that already owns the dialog, so this can't be called from
// the constructor. With the stage gone it does nothing.
void LeaveUi::putOnTop() {
    if (auto stage = _stage.lock()) stage->addChild(shared_from_this());
}

void LeaveUi::comeOnScreen() {
    setVisible(true);
    if (auto stage = _stage.lock()) {
        // Dividing by 2.0 keeps halves: 1216 x 729 on 1280 x 768 lands at 32, 19.5.
        setPosition((stage->stageWidth() - _width) / 2.0, (stage->stageHeight() - _height) / 2.0);
    }
    promotionBanner();
    adBanner(false);
}

// The banner area of the design (386 x 148 at 206, 300), its icons laid out for 780 x 300 and
// shrunk into it, all stretched with the dialog.
void LeaveUi::promotionBanner() {
    const double w = widthRatio(), h = heightRatio();
    // About 0.495 and 0.493. An inset of 20 in the icon layout becomes 9.9 in the design, then
    // about 15 across at a width ratio of 1.52.
    const double shrinkX = 386.0 / 780.0, shrinkY = 148.0 / 300.0;
    Kelvaro::show("horizontal", 206 * w, 300 * h, 386 * w, 148 * h, *this, 20 * shrinkX * w, 20 * shrinkY * h,
                  742 * shrinkX * w, 264 * shrinkY * h, 242 * shrinkX * w);
}

void LeaveUi::goOffScreen() {
    setVisible(false);
    adBanner(true);
}

void LeaveUi::adBanner(bool visible) {
    if (_root.adMob && _root.adMob->isSupported()) _root.adMob->setVisibility(visible);
}

void LeaveUi::announce(const char* type) {
    Event e(type);
    dispatchEvent(e);
}

}  // namespace tov
