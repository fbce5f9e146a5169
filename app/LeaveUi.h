#pragma once
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/MovieClip.h"

namespace tov {

class KeyboardEvent;
class NativeApplication;
class ShellHost;
class Stage;

// The dialog between the game and the device's application life. A loss of focus stops all
// sound and leaves the resume panel "resume_ui" up, which waits for a tap anywhere on it; Back
// (or Menu) puts up the leave panel "leave_ui", whose yes ends the run and whose no closes it.
// Any other key stops the sound. An expected loss of focus (the root's preloaderActive or
// chartBoostInterstitial: the preloader's first seconds, an interstitial, a store page) raises
// no panel. While it is on the stage the ad banner is hidden and a promotion banner shows inside it.
//
// The panels are drawn for 800 x 480 and stretched to the dialog size: 95 % of the stage width
// and 480/800 of that unless given (1216 x 729 on the 1280 x 768 stage), centred on the stage.
// It listens to the application of the runtime current when it is made, which must outlive it.
class LeaveUi : public MovieClip {
public:
    static constexpr const char* EVENT_RESUME_OPEN = "LEAVEUI_RESUME_OPEN";
    static constexpr const char* EVENT_LEAVE_OPEN = "LEAVEUI_LEAVE_OPEN";
    static constexpr const char* EVENT_RESUME_CLOSE = "LEAVEUI_RESUME_CLOSE";
    static constexpr const char* EVENT_LEAVE_CLOSE = "LEAVEUI_LEAVE_CLOSE";  // never dispatched
    static constexpr int kDesignWidth = 800;
    static constexpr int kDesignHeight = 480;

    // Hidden and off the stage until a loss of focus or a key brings it up.
    LeaveUi(std::shared_ptr<Stage> stage, ShellHost& root, int uiWidth = 0, int uiHeight = 0);
    ~LeaveUi() override;
    LeaveUi(const LeaveUi&) = delete;
    LeaveUi& operator=(const LeaveUi&) = delete;

    // The resume panel is up and waits for its tap.
    bool resumeOn = false;
    // The app has lost focus and not regained it.
    bool backgroundMode = false;

    int dialogWidth() const { return _width; }
    int dialogHeight() const { return _height; }
    double widthRatio() const { return static_cast<double>(_width) / kDesignWidth; }
    double heightRatio() const { return static_cast<double>(_height) / kDesignHeight; }
    MovieClip& resumePanel() const { return *_resume; }
    MovieClip& leavePanel() const { return *_leave; }

private:
    void listenToApplication();
    void onDeactivate();
    void onKey(KeyboardEvent& key);
    void showResume();
    void showLeave();
    void onResumeTap();
    void close();
    void putOnTop();
    void comeOnScreen();
    void goOffScreen();
    void promotionBanner();
    void adBanner(bool visible);
    void announce(const char* type);

    std::weak_ptr<Stage> _stage;
    ShellHost& _root;
    NativeApplication& _app;
    int _width = 0;
    int _height = 0;
    std::shared_ptr<MovieClip> _resume;
    std::shared_ptr<MovieClip> _leave;
    EventDispatcher::ListenerId _keyListener = 0;
    EventDispatcher::ListenerId _deactivateListener = 0;
    EventDispatcher::ListenerId _activateListener = 0;
    EventDispatcher::ListenerId _exitingListener = 0;
};

}  // namespace tov
