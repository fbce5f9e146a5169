/*
 * Runs a hidden-object search: tapping a thing hides it in the zoomable picture and ticks it off
 * in a two-page tray. The page waits for the stage map's cover to slide away, plays a tip, and
 * only then adds its pointer listeners. A find goes from onTap() through pickUp() and its tween to
 * pickedUp(), which marks it in _bsArr and ends the search once the marks add up to kThings.
 * Dragging and pinching both move the picture through placePicture(), and a running pinch makes
 * the drag wait.
 */
#include "stages/UIGamePage1.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Stage.h"
#include "platform/core/Tween.h"
#include "platform/library/ClipRegistration.h"
#include "stages/ButtonMode.h"
#include "stages/GameRoot.h"
#include "stages/PageLinks.h"
#include "stages/SoundPlayControl.h"
#include "stages/StageTransition.h"
#include "stages/TranstionEvent.h"

namespace tov {
namespace {

const ClipRegistration<UIGamePage1> registration{
    "UIGamePage1",
    {.children = {"bgMc",           "bgMc.tsMc",     "bgMc.rect1",    "bgMc.rect2",     "bgMc.things_1",
                  "bgMc.things_2",  "bgMc.things_3", "bgMc.things_4", "bgMc.things_5",  "bgMc.things_6",
                  "bgMc.things_7",  "bgMc.things_8", "bgMc.things_9", "bgMc.things_10", "bgMc.things_11",
                  "bgMc.things_12", "bsMc",          "bsMc.bs_1",     "things1_1",      "things1_2",
                  "things1_3",      "things1_4",     "things1_5",     "things1_6",      "things1_7",
                  "things1_8",      "things1_9",     "things1_10",    "things1_11",     "things1_12",
                  "addBtn",         "jianBtn",       "houBtn",        "prevBtn",        "nextBtn",
                  "moreBtn"},
     .sounds = {"ClickSound", "GoodSound"}}};

constexpr int kTrayPages = 2;
// Slots 1 to 5 sit on tray page 1 and the rest on page 2; trayPageOf() and showTrayPage() both
// rely on this split.
constexpr int kFirstPageSlots = 5;
// Fingers closer than this (page pixels) count as one point: a pinch waits until they part.
constexpr double kMinPinchSpread = 1;

std::string thingName(int n) {
    return "things_" + std::to_string(n);
}

// The number of a thing in the picture ("things_N"), 0 for any other name.
int thingNumber(const std::string& name) {
    const std::string prefix = "things_";
    if (name.rfind(prefix, 0) != 0) return 0;
    // Comparing whole names rather than parsing digits rejects forms such as "things_01" and
    // numbers above kThings, so a nonzero result is a valid index into _bsArr.
    for (int n = 1; n <= UIGamePage1::kThings; ++n) {
        if (name == thingName(n)) return n;
    }
    return 0;
}

int trayPageOf(int n) {
    return n <= kFirstPageSlots ? 1 : kTrayPages;
}

void playEffect(const char* name) {
    SoundPlayControl::playSoundMethod("games", name, 1);
}

}  // namespace

UIGamePage1::UIGamePage1(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
    // The drag and finger listeners sit on the stage, not on the page, so they have to be dropped
    // when the page leaves it.
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) {
        stopDrag();
        releaseFingers();
    });
}

UIGamePage1::~UIGamePage1() = default;

int UIGamePage1::foundCount() const {
    // Things are numbered from 1, so entry 0 is skipped. The others hold 0 or 1, which makes their
    // sum the number found.
    return std::accumulate(_bsArr.begin() + 1, _bsArr.end(), 0);
}

// ---- start and the opening tip -------------------------------------------------------------

void UIGamePage1::start() {
    // The page can be added to the stage more than once; only the first time sets it up, so later
    // ones keep the finds.
    if (_started) return;
    _started = true;
    stop();
    showTrayPage(1);
    if (auto next = getChildByName("nextBtn")) next->setVisible(false);
    if (auto tip = clip("bgMc.tsMc")) tip->setVisible(false);
    GameRoot* root = GameRoot::of(*this);
    StageTransition* map = root ? root->transitionMc() : nullptr;
    if (!map) {
        Log::write("[Stages] the item search found no stage map to wait for");
        return;
    }
    // A map drawn as a clip that is hidden already has slid away before the page came (a page
    // opened on its own): nothing is left to wait for.
    auto* cover = dynamic_cast<DisplayObject*>(map);
    if (cover && !cover->visible()) return openTip();
    // The map lives on after the page; its handler holds the page weakly.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    map->events().addEventListener(TranstionEvent::FULL_OUT, [self, this](Event&) {
        if (self.lock()) openTip();
    });
}

void UIGamePage1::openTip() {
    // The FULL_OUT listener stays on the map and can fire again while the page lives. Without this
    // flag becomePlayable() would add its listeners twice, and one press on a tray button would
    // turn the page and turn it straight back.
    if (_tipOpened) return;
    _tipOpened = true;
    auto tip = clip("bgMc.tsMc");
    if (!tip) return becomePlayable();
    tip->setVisible(true);
    tip->setScaleX(0);
    tip->setScaleY(0);
    std::weak_ptr<MovieClip> weakTip = tip;
    // The tip grows from 0 to full size, waits out the delay, shrinks to 0 and is hidden; the
    // second completion is what makes the page playable. The callbacks hold the tip weakly, so the
    // tweens' handlers do not keep it alive.
    Tween::to(tip, kTipInSeconds, {{Tween::Prop::ScaleX, 1}, {Tween::Prop::ScaleY, 1}},
              {.onComplete = [this, weakTip] {
                  auto shown = weakTip.lock();
                  if (!shown) return;
                  Tween::to(shown, kTipOutSeconds, {{Tween::Prop::ScaleX, 0}, {Tween::Prop::ScaleY, 0}},
                            {.delay = kTipShownSeconds, .onComplete = [this, weakTip] {
                                 auto gone = weakTip.lock();
                                 if (!gone) return;
                                 gone->setVisible(false);
                                 becomePlayable();
                             }});
              }});
}

void UIGamePage1::becomePlayable() {
    ButtonMode& look = ButtonMode::getInstance();
    for (const char* name : {"nextBtn", "moreBtn", "prevBtn", "houBtn"})
        look.setButtonMode(getChildByName(name).get());
    look.setButtonMode(picture().get(), "things_", 1, kThings);
    PageLinks::linkMoreGames(*this, getChildByName("moreBtn").get());
    // Adding the pointer handlers only here is what keeps the page from reacting to presses while
    // the tip is showing.
    addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onPress(e); });
    addEventListener(MouseEvent::CLICK, [this](Event& e) { onTap(e); });
    addEventListener(MouseEvent::SECOND_DOWN, [this](Event& e) { onSecondDown(e); });
    setButtonMode(true);
    for (int n = 1; n <= kThings; ++n) {
        if (auto copy = getChildByName("things1_" + std::to_string(n))) copy->setVisible(false);
    }
    _playable = true;
    armHint();
}

void UIGamePage1::armHint() {
    // Cancelling first leaves one hint pending at most, so each find restarts the full wait.
    _timers.cancel(myTimeout);
    myTimeout = _timers.later(*this, kHintMs, [this] { showhint01(); });
}

void UIGamePage1::showhint01() {
    _timers.cancel(myTimeout);
    auto room = picture();
    for (int n = 1; room && n <= kThings; ++n) {
        auto thing = room->getChildByName(thingName(n));
        // The lowest-numbered thing still visible gets the glow, and the loop ends there. No new
        // hint is armed here; the next pickUp() does that.
        if (thing && thing->visible()) return thing->setFilters({ButtonMode::kGlow});
    }
}

// ---- presses and taps ----------------------------------------------------------------------

void UIGamePage1::onPress(Event& event) {
    playEffect("ClickSound");
    DisplayObject* target = event.targetObject();
    if (!target) return;
    const std::string& name = target->name();
    // Names such as "things_3" or "tsMc" do not match, because the second character must be an
    // underscore.
    if (name.rfind("t_", 0) == 0) {
        target->setVisible(false);
        PageLinks::stopInput(*target);
    } else if (name == "houBtn" || name == "prevBtn") {
        auto bs = tray();
        // With two pages, 3 minus the current frame swaps them: 3 - 1 = 2 and 3 - 2 = 1. Both
        // buttons can therefore share this branch.
        showTrayPage(bs ? kTrayPages + 1 - bs->currentFrame() : 1);
    } else if (name == "bgMc") {
        startDrag();
    } else if (name == "addBtn") {
        zoomIn();
    } else if (name == "jianBtn") {
        zoomOut();
    } else if (name == "nextBtn") {
        toNextStage(*target);
    }
    // Comes after the branches, so a press on the background has already started its drag when it
    // is counted as a finger. If the second finger is down, the pinch begins here and drag() then
    // gives way to it.
    if (inPicture(target)) fingerDown(Runtime::Pointer::Primary);
}

void UIGamePage1::onTap(Event& event) {
    DisplayObject* target = event.targetObject();
    auto room = picture();
    // A tap is dropped while another find is in flight, and also when its press turned into a
    // pinch, so lifting the fingers after a zoom picks nothing up. The target must be a direct
    // child of the picture.
    if (!target || hasPlaying || _pressPinched || !room || target->parent() != room.get()) return;
    int n = thingNumber(target->name());
    if (n == 0 || _bsArr[static_cast<std::size_t>(n)] != 0 || !target->visible()) return;
    pickUp(n);
}

void UIGamePage1::zoomIn() {
    auto room = picture();
    if (!room) return;
    setZoom(clampZoom(room->scaleY() + kZoomStep));
}

void UIGamePage1::zoomOut() {
    auto room = picture();
    if (!room) return;
    // setZoom() does not check for uncovered edges as placePicture() does. Shrinking a dragged
    // picture where it stands could pull an edge into view, so it goes home first.
    room->setPosition(kHomeX, kHomeY);
    setZoom(clampZoom(room->scaleY() - kZoomStep));
}

void UIGamePage1::setZoom(double scale) {
    if (auto room = picture()) {
        room->setScaleX(scale);
        room->setScaleY(scale);
    }
}

double UIGamePage1::clampZoom(double scale) {
    return std::clamp(scale, kMinScale, kMaxScale);
}

void UIGamePage1::showTrayPage(int page) {
    auto bs = tray();
    if (!bs) return;
    // The frame changes before the slots are looked up, so the lookup sees the children of the new
    // page. Their visibility is set again from _bsArr on every turn, which keeps found things
    // ticked off.
    bs->gotoAndStop(page);
    int first = page == 1 ? 1 : kFirstPageSlots + 1;
    int last = page == 1 ? kFirstPageSlots : kThings;
    for (int n = first; n <= last; ++n) {
        if (auto slot = bs->getChildByName("bs_" + std::to_string(n)))
            slot->setVisible(_bsArr[static_cast<std::size_t>(n)] == 0);
    }
}

// ---- finding -------------------------------------------------------------------------------

void UIGamePage1::pickUp(int n) {
    auto room = picture();
    auto thing = room ? room->getChildByName(thingName(n)) : nullptr;
    auto copy = getChildByName("things1_" + std::to_string(n));
    if (!thing || !copy) return;
    thing->setVisible(false);
    Point at = pointerInPage();
    copy->setPosition(at.x, at.y);
    copy->setVisible(true);
    armHint();
    // Turns the tray to the page that holds this slot, so the lookup below can find it. _bsArr
    // still has 0 for n, so the slot stays visible until pickedUp().
    showTrayPage(trayPageOf(n));
    auto bs = tray();
    auto slot = bs ? bs->getChildByName("bs_" + std::to_string(n)) : nullptr;
    // The slot's position is relative to the tray, so adding the tray's own position gives page
    // coordinates; this holds for a tray that is neither scaled nor rotated. With no slot the copy
    // stays at the pointer.
    Point to = slot ? Point{slot->x() + bs->x(), slot->y() + bs->y()} : at;
    // Set before the tween starts: were the completion to run inside the call, setting it
    // afterwards would leave taps blocked for good.
    hasPlaying = true;
    Tween::to(
        copy, 0,
        {{Tween::Prop::ScaleX, 1}, {Tween::Prop::ScaleY, 1}, {Tween::Prop::X, to.x}, {Tween::Prop::Y, to.y}},
        {.onComplete = [this, n] { pickedUp(n); }});
}

void UIGamePage1::pickedUp(int n) {
    hasPlaying = false;
    // The mark is made on landing, not on the tap. If the slot is not on the current tray page,
    // the mark still makes showTrayPage() hide it later.
    _bsArr[static_cast<std::size_t>(n)] = 1;
    if (auto bs = tray()) {
        if (auto slot = bs->getChildByName("bs_" + std::to_string(n))) slot->setVisible(false);
    }
    if (auto copy = getChildByName("things1_" + std::to_string(n))) copy->setVisible(false);
    playEffect("GoodSound");
    if (foundCount() == kThings) allFound();
}

void UIGamePage1::allFound() {
    // Drag and fingers are released first, so no later pointer move can shift the picture once it
    // is back home. The hint armed by the last find then meets no visible thing and does nothing.
    stopDrag();
    releaseFingers();
    if (auto next = getChildByName("nextBtn")) next->setVisible(true);
    if (auto room = picture()) {
        setZoom(1);
        room->setPosition(kHomeX, kHomeY);
        PageLinks::stopInput(*room);
    }
    for (const char* name : {"addBtn", "jianBtn"}) {
        if (auto button = getChildByName(name)) button->setVisible(false);
    }
}

void UIGamePage1::toNextStage(DisplayObject& button) {
    PageLinks::stopInput(button);
    PageLinks::handOver(*this, "game2", 2, 4, "the item search");
}

// ---- dragging ------------------------------------------------------------------------------

Point UIGamePage1::pointerInPage() const {
    Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}) : Point{0, 0};
}

void UIGamePage1::startDrag() {
    // A drag already running keeps its listeners and anchor; a second set would move the picture
    // twice per pointer move.
    if (!stage() || !picture() || dragging()) return;
    anchorDrag();
    _stageListeners.add(*this, MouseEvent::MOUSE_MOVE, [this](Event&) { drag(); });
    _stageListeners.add(*this, MouseEvent::MOUSE_UP, [this](Event&) { stopDrag(); });
}

void UIGamePage1::anchorDrag() {
    auto room = picture();
    if (!room) return;
    Point p = pointerInPage();
    // Remembers where the picture was grabbed. With the pointer at 500 and the picture at 120 the
    // offset is 380, so moving the pointer to 530 puts the picture at 150.
    _dragOffset = {p.x - room->x(), p.y - room->y()};
}

void UIGamePage1::drag() {
    // Both handlers hear the same pointer moves; during a pinch the picture's place comes from the
    // midpoint of the fingers instead.
    if (pinching()) return;
    Point p = pointerInPage();
    placePicture({p.x - _dragOffset.x, p.y - _dragOffset.y});
}

void UIGamePage1::placePicture(Point to) {
    auto room = picture();
    if (!room) return;
    Point before{room->x(), room->y()};
    room->setPosition(to.x, to.y);
    // Each axis is tested on its own and only the one that bares the stage is undone, so a picture
    // stopped at its left edge still slides up and down.
    Point off = uncovered();
    if (off.x != 0) room->setX(before.x);
    if (off.y != 0) room->setY(before.y);
    // Going back is not enough when a pinch has just shrunk the picture, since the old place may
    // no longer cover the stage either. The remaining gap is then closed by shifting the picture.
    off = uncovered();
    if (off.x == 0 && off.y == 0) return;
    // The gap is a distance in stage coordinates, while globalToLocal() converts points.
    // Subtracting the converted origin removes the page's own offset and leaves only the scaled
    // distance.
    Point origin = globalToLocal({0, 0});
    Point by = globalToLocal(off);
    room->setPosition(room->x() + by.x - origin.x, room->y() + by.y - origin.y);
}

Point UIGamePage1::uncovered() const {
    auto topLeft = clip("bgMc.rect1");
    auto bottomRight = clip("bgMc.rect2");
    if (!topLeft || !bottomRight) return {0, 0};
    Point a = topLeft->localToGlobal({0, 0});
    Point b = bottomRight->localToGlobal({0, 0});
    // Gives the shift that would cover the stage again: a low edge at 30 returns -30, and a high
    // edge 20 short of the size returns 20. If both sides are bare, the low one is answered.
    auto along = [](double low, double high, double size) {
        if (low > 0) return -low;
        if (high < size) return size - high;
        return 0.0;
    };
    return {along(a.x, b.x, Stage::kWidth), along(a.y, b.y, Stage::kHeight)};
}

void UIGamePage1::stopDrag() {
    _stageListeners.clear();
}

// ---- pinching ------------------------------------------------------------------------------

bool UIGamePage1::inPicture(const DisplayObject* target) const {
    auto room = picture();
    return room && room->contains(target);
}

void UIGamePage1::onSecondDown(Event& event) {
    auto* finger = dynamic_cast<MouseEvent*>(&event);
    if (!finger || !inPicture(event.targetObject())) return;
    // Stored in stage coordinates and converted to the page's when used. The primary pointer needs
    // no such copy, since the stage keeps its position.
    _secondAt = {finger->stageX(), finger->stageY()};
    fingerDown(Runtime::Pointer::Second);
}

void UIGamePage1::fingerDown(Runtime::Pointer which) {
    using enum Runtime::Pointer;
    (which == Second ? _secondHeld : _firstHeld) = true;
    // A fresh press clears the mark of an earlier pinch, or its tap would be ignored. With the
    // second finger already down the mark stays, as this press belongs to a pinch.
    if (which == Primary && !_secondHeld) _pressPinched = false;
    // The first finger down adds one set of listeners for both, and the set stays until both are
    // up.
    if (_fingerListeners.empty()) {
        _fingerListeners.add(*this, MouseEvent::MOUSE_MOVE, [this](Event&) { pinch(); });
        _fingerListeners.add(*this, MouseEvent::MOUSE_UP, [this](Event&) { fingerUp(Primary); });
        _fingerListeners.add(*this, MouseEvent::SECOND_MOVE, [this](Event& e) {
            auto* finger = dynamic_cast<MouseEvent*>(&e);
            if (!finger || !_secondHeld) return;
            _secondAt = {finger->stageX(), finger->stageY()};
            pinch();
        });
        _fingerListeners.add(*this, MouseEvent::SECOND_UP, [this](Event&) { fingerUp(Second); });
    }
    if (_firstHeld && _secondHeld) startPinch();
}

void UIGamePage1::fingerUp(Runtime::Pointer which) {
    (which == Runtime::Pointer::Second ? _secondHeld : _firstHeld) = false;
    stopPinch();
    if (!_firstHeld && !_secondHeld) _fingerListeners.clear();
}

void UIGamePage1::startPinch() {
    // Once everything is found the picture has been put back to its home place and scale, and a
    // late pinch must not move it again.
    if (pinching() || foundCount() == kThings || !picture()) return;
    _pinch = Pinch{};
    // Marked as soon as two fingers are down, even if they never move, so the click that ends this
    // press picks nothing up.
    _pressPinched = true;
    pinch();
}

void UIGamePage1::pinch() {
    auto room = picture();
    if (!_pinch || !room) return;
    Point a = pointerInPage();
    Point b = globalToLocal(_secondAt);
    double spread = std::hypot(b.x - a.x, b.y - a.y);
    Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // A spread near 0 must not become the starting distance, since later spreads are divided by
    // it. Non-finite values are dropped before they can reach the picture's position or scale.
    if (!std::isfinite(spread) || !std::isfinite(mid.x) || !std::isfinite(mid.y) || spread < kMinPinchSpread)
        return;
    // Distance 0 means not measured yet, which no accepted spread can equal. The first usable pair
    // of points only records the start: spread, scale and the picture's own point under the
    // midpoint.
    if (_pinch->distance == 0) {
        double scale = room->scaleY();
        _pinch = Pinch{spread, scale, {(mid.x - room->x()) / scale, (mid.y - room->y()) / scale}};
        return;
    }
    // The scale follows the ratio of spreads from the start, not from the last move, so rounding
    // does not build up. Fingers going from 200 to 300 apart turn scale 1 into 1.5, within the
    // limits.
    double scale = clampZoom(_pinch->scale * spread / _pinch->distance);
    setZoom(scale);
    // Keeps the anchored point under the fingers. With the picture at 100, scale 2 and midpoint
    // 300 the anchor is 100; at scale 3 the picture goes to 300 - 300 = 0, which puts that point
    // at 300 again, unless placePicture() corrects it to keep the stage covered.
    placePicture({mid.x - _pinch->anchor.x * scale, mid.y - _pinch->anchor.y * scale});
}

void UIGamePage1::stopPinch() {
    if (!_pinch) return;
    _pinch.reset();
    // A drag the remaining finger goes on with carries on from where the picture is now.
    if (dragging()) anchorDrag();
}

void UIGamePage1::releaseFingers() {
    // Resets the pinch directly rather than through stopPinch(), as no drag needs a new anchor:
    // both callers have just run stopDrag().
    _pinch.reset();
    _firstHeld = false;
    _secondHeld = false;
    _fingerListeners.clear();
}

}  // namespace tov
