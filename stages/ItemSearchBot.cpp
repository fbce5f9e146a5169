/*
 * Drives the item search page through simulated pointer input and frame advances, reading the page
 * only to decide where to act. Positions are checked against the runtime's own pointer target, so
 * a covered thing counts as out of reach. Call waitUntilPlayable() first; findAll() then combines
 * tapping with zooming out through the page's button.
 */
#include "stages/ItemSearchBot.h"

#include <algorithm>

#include "stages/StageBot.h"
#include "stages/UIGamePage1.h"

namespace tov {
namespace {

constexpr double kGrid = 40;
// The tray and the buttons cover the stage's bottom band; things are tapped above it.
constexpr double kReachBottom = 640;
// Half the fingers' spread when the bot begins a pinch.
constexpr double kPinchHalf = 80;

Point between(Point from, Point to, double t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

}  // namespace

ItemSearchBot::ItemSearchBot(Harness& harness, UIGamePage1& page) : _harness(harness), _page(page) {}

bool ItemSearchBot::waitUntilPlayable(int maxFrames) {
    return _harness.advanceUntil([&] { return _page.playable(); }, maxFrames);
}

double ItemSearchBot::zoom() const {
    auto room = _page.getChildByName("bgMc");
    return room ? room->scaleY() : 0;
}

bool ItemSearchBot::press(const std::string& name) {
    auto button = _page.getChildByName(name);
    if (!button || !StageBot::shown(*button)) return false;
    Point p = _harness.centreOf(*button);
    _harness.tap(p.x, p.y);
    _harness.advanceFrames(1);
    return true;
}

// The pointer target must be the object itself: a hit on a child or on something covering it
// fails.
bool ItemSearchBot::reachable(const DisplayObject& object, Point at) const {
    if (at.x < 0 || at.x > Stage::kWidth || at.y < 0 || at.y > kReachBottom) return false;
    return _harness.runtime().pointerTarget(at.x, at.y) == &object;
}

std::optional<Point> ItemSearchBot::bareSpot() const {
    auto room = _page.getChildByName("bgMc");
    if (!room) return std::nullopt;
    // Scans from the stage's centre to the right in steps of 40, then goes a row up, so the lower
    // and left parts are not tried.
    for (double y = Stage::kHeight / 2; y > kGrid; y -= kGrid) {
        for (double x = Stage::kWidth / 2; x < Stage::kWidth - kGrid; x += kGrid) {
            if (reachable(*room, {x, y})) return Point{x, y};
        }
    }
    return std::nullopt;
}

bool ItemSearchBot::dragPicture(double dx, double dy, int steps) {
    auto from = bareSpot();
    if (!from) return false;
    _harness.pointerMove(from->x, from->y);
    _harness.pointerDown(from->x, from->y);
    _harness.drag(from->x + dx, from->y + dy, steps);
    // Released where the last move ended, so the release adds no travel of its own.
    _harness.pointerUp(from->x + dx, from->y + dy);
    _harness.advanceFrames(1);
    return true;
}

void ItemSearchBot::pinch(Point a, Point b, Point a1, Point b1, int steps) {
    using enum Runtime::Pointer;
    _harness.pointerMove(a.x, a.y);
    _harness.pointerDown(a.x, a.y);
    _harness.pointerDown(b.x, b.y, Second);
    // At least one step, which keeps the division below from dividing by zero. With 4 steps t is
    // 0.25, 0.5, 0.75 and 1, so the fingers end exactly on a1 and b1.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        Point first = between(a, a1, t);
        Point second = between(b, b1, t);
        _harness.pointerMove(first.x, first.y);
        _harness.pointerMove(second.x, second.y, Second);
        _harness.advanceFrames(1);
    }
}

void ItemSearchBot::lift(Point first, Point second) {
    _harness.pointerUp(second.x, second.y, Runtime::Pointer::Second);
    _harness.pointerUp(first.x, first.y);
    _harness.advanceFrames(1);
}

bool ItemSearchBot::pinchPicture(double ratio, int steps) {
    auto mid = bareSpot();
    if (!mid) return false;
    Point a{mid->x - kPinchHalf, mid->y};
    Point b{mid->x + kPinchHalf, mid->y};
    if (!onPicture(a) || !onPicture(b)) return false;
    // With ratio 1.5 each finger goes from 80 to 120 off the middle, and the spread from 160 to
    // 240. Only the starting points have to lie on the picture.
    Point a1{mid->x - kPinchHalf * ratio, mid->y};
    Point b1{mid->x + kPinchHalf * ratio, mid->y};
    pinch(a, b, a1, b1, steps);
    lift(a1, b1);
    return true;
}

bool ItemSearchBot::onPicture(Point p) const {
    auto room = _page.getChild<MovieClip>("bgMc");
    // Looser than reachable(): things inside the room count too.
    return room && room->contains(_harness.runtime().pointerTarget(p.x, p.y));
}

bool ItemSearchBot::tapThing(int n) {
    auto room = _page.getChildByName("bgMc");
    // A missing room casts to null and ends in the false return below.
    auto* container = dynamic_cast<DisplayObjectContainer*>(room.get());
    auto thing = container ? container->getChildByName("things_" + std::to_string(n)) : nullptr;
    if (!thing || !StageBot::shown(*thing)) return false;
    Point at = _harness.centreOf(*thing);
    if (!reachable(*thing, at)) return false;
    _harness.pointerMove(at.x, at.y);
    _harness.tap(at.x, at.y);
    _harness.advanceFrames(1);
    return true;
}

bool ItemSearchBot::findAll() {
    for (int n = 1; n <= UIGamePage1::kThings; ++n) {
        // Things are numbered from 1, and a nonzero entry means already found, so no tap is sent
        // for it.
        if (_page.bsArr()[static_cast<std::size_t>(n)] != 0 || tapThing(n)) continue;
        // Zooms out one press at a time until the smallest scale or until the button is not shown,
        // then tries the thing once more.
        while (zoom() > UIGamePage1::kMinScale && press("jianBtn")) {
        }
        if (!tapThing(n)) return false;
    }
    // tapThing() only reports that a tap was sent; the page's own count decides.
    return _page.foundCount() == UIGamePage1::kThings;
}

}  // namespace tov
