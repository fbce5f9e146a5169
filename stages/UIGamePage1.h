#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/MovieClip.h"
#include "platform/core/Point.h"
#include "platform/core/Runtime.h"
#include "platform/library/LinkageRegistry.h"
#include "stages/PageTimers.h"
#include "stages/StageListeners.h"

namespace tov {

class Event;

// The item search: twelve baby things hide in a room picture (bgMc) that the player zooms
// (addBtn, jianBtn) and drags without ever uncovering the stage's edge (its corner markers
// rect1 and rect2 stay outside the stage). A tray (bsMc) shows the things still to find, five
// on its first page and seven on its second. The page waits under the stage map; when the map
// has slid away (or was not covering it when it came) an opening tip grows, stays 6 s and
// shrinks, and only then does the page take input. A thing tapped in the picture flies to its slot; a glow
// hints at the first thing still hidden after 10 s without a find. After the twelfth the picture is reset and
// frozen and the next button hands over to the check-up. Two fingers held on the picture pinch it: the
// scale follows their spread, within the zoom limits, about the point between them, and the stage edge
// stays covered; a press that took part in a pinch picks nothing up.
class UIGamePage1 : public MovieClip {
public:
    static constexpr int kThings = 12;
    static constexpr double kMaxScale = 1.6;
    static constexpr double kMinScale = 1;
    static constexpr double kZoomStep = 0.1;
    static constexpr double kHomeX = -30;
    static constexpr double kHomeY = 0;
    static constexpr double kHintMs = 10000;
    static constexpr double kTipInSeconds = 0.5;
    static constexpr double kTipShownSeconds = 6;
    static constexpr double kTipOutSeconds = 0.5;

    explicit UIGamePage1(const LinkedSymbol& symbol);
    ~UIGamePage1() override;

    // The hint: the first thing still in the picture glows until the pointer leaves it.
    void showhint01();

    // Entry n (1 to 12) is 1 once thing n is found; entry 0 is not used.
    const std::array<int, kThings + 1>& bsArr() const { return _bsArr; }
    int foundCount() const;
    // True once the opening tip has shrunk away: the page takes input from then on.
    bool playable() const { return _playable; }
    bool dragging() const { return !_stageListeners.empty(); }
    bool pinching() const { return _pinch.has_value(); }

private:
    std::shared_ptr<MovieClip> clip(const std::string& path) const { return getDescendant<MovieClip>(path); }
    std::shared_ptr<MovieClip> picture() const { return getChild<MovieClip>("bgMc"); }
    std::shared_ptr<MovieClip> tray() const { return getChild<MovieClip>("bsMc"); }

    void start();
    void openTip();
    void becomePlayable();
    void armHint();

    void onPress(Event& event);
    void onTap(Event& event);
    void zoomIn();
    void zoomOut();
    void setZoom(double scale);
    static double clampZoom(double scale);
    void showTrayPage(int page);
    void pickUp(int n);
    void pickedUp(int n);
    void allFound();
    void toNextStage(DisplayObject& button);

    void startDrag();
    // The drag follows the pointer from where it is now.
    void anchorDrag();
    void drag();
    void stopDrag();
    // Moves the picture to `to` (page coordinates). Along an axis where that would uncover the
    // stage it stays where it was; where that uncovers it too (the picture shrank), it slides
    // just far enough to cover it again.
    void placePicture(Point to);
    // The move, in stage coordinates, that would make the picture cover the whole stage again
    // (0 along an axis it covers).
    Point uncovered() const;
    Point pointerInPage() const;

    // Fingers on the picture: the first (the primary pointer) and the second.
    bool inPicture(const DisplayObject* target) const;
    // A finger goes down on the picture or lifts (wherever it is).
    void fingerDown(Runtime::Pointer which);
    void fingerUp(Runtime::Pointer which);
    void onSecondDown(Event& event);
    void startPinch();
    void pinch();
    void stopPinch();
    void releaseFingers();

    std::array<int, kThings + 1> _bsArr{};
    bool hasPlaying = false;
    bool _started = false;
    bool _tipOpened = false;
    bool _playable = false;
    Scheduler::TaskId myTimeout = 0;
    Point _dragOffset;
    // A pinch: the fingers' distance, the picture's scale and the point of the picture (its own
    // coordinates) between the fingers when it began; the distance is 0 until the fingers are apart.
    // That point stays between the fingers while the edge allows.
    struct Pinch {
        double distance = 0;
        double scale = 1;
        Point anchor;
    };
    std::optional<Pinch> _pinch;
    bool _firstHeld = false;
    bool _secondHeld = false;
    Point _secondAt;  // stage coordinates
    bool _pressPinched = false;
    StageListeners _fingerListeners;
    PageTimers _timers;
    StageListeners _stageListeners;
};

}  // namespace tov
