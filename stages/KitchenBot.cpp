/*
 * Plays the kitchen by reading the guide, the hand and the clips on show, then moving the pointer
 * to match. The main loop has two states, told apart by dragMc's frame: with an empty hand it taps
 * a point or takes what is offered, and with something in hand it makes one move at a time towards
 * the guide. When there is nothing to do it lets one frame pass. The callbacks fire on changes
 * between the two states.
 */
#include "stages/KitchenBot.h"

namespace tov {
namespace {

constexpr int kSpoon = 2;
constexpr double kStirSwing = 50;

}  // namespace

// The scene's own children are searched before the panel's, and the first match wins. The scale
// test leaves out a clip at half size or less, such as one still early in its zoom. The next
// button is left to play(), which taps it separately.
std::shared_ptr<MovieClip> KitchenBot::offered() const {
    auto pickable = [](const std::shared_ptr<MovieClip>& c) {
        return c && c->buttonMode() && c->mouseEnabled() && shown(*c) && c->scaleX() > 0.5 &&
               c->name() != "nextBtn" && c->name() != "moreBtn";
    };
    for (const auto& child : _scene.children()) {
        auto c = std::dynamic_pointer_cast<MovieClip>(child);
        if (pickable(c)) return c;
    }
    auto panel = clip("panMc");
    if (!panel) return nullptr;
    for (const auto& child : panel->children()) {
        auto c = std::dynamic_pointer_cast<MovieClip>(child);
        if (pickable(c)) return c;
    }
    return nullptr;
}

std::string KitchenBot::tapPoint() const {
    auto guide = clip("arrowMc");
    // The bare name is returned, without the arrowMc prefix, because play() looks the point up on
    // the guide itself.
    for (const char* point : {"hit11", "hit12", "hit13", "hit14"}) {
        if (guide && guide->getChildByName(point)) return point;
    }
    return "";
}

int KitchenBot::held() const {
    auto drag = clip("dragMc");
    return drag ? drag->currentFrame() : 1;
}

std::optional<Point> KitchenBot::target() const {
    auto guide = clip("arrowMc");
    if (!guide) return std::nullopt;
    if (held() == kSpoon) return centre(*guide);
    if (guide->getChildByName("hit1")) return centreOf("arrowMc.hit1");
    return centreOf("arrowMc.hit");
}

void KitchenBot::stirOnce() {
    auto guide = clip("arrowMc");
    if (!guide) return;
    Point c = centre(*guide);
    // The side flips before the move: starting from 1, the first move goes to 50 left of the
    // centre, the second to 50 right, so later moves sweep 100 across the guide.
    _stirSide = -_stirSide;
    moveHandTo({c.x + _stirSide * kStirSwing, c.y}, 1);
}

// One move towards what the screen asks for; false when there is nothing to do yet.
bool KitchenBot::act() {
    auto guide = clip("arrowMc");
    if (!guide || guide->currentFrame() == 1) return false;
    if (held() == kSpoon) {
        stirOnce();
    } else if (guide->getChildByName("hit1")) {
        // A guide with numbered points asks for a cut, which counts when they are passed in this
        // order.
        for (const char* point : {"arrowMc.hit1", "arrowMc.hit2", "arrowMc.hit3"}) moveHandToCentreOf(point);
    } else if (guide->getChildByName("hit")) {
        moveHandToCentreOf("arrowMc.hit");
    } else {
        return false;
    }
    return true;
}

bool KitchenBot::play(int maxFrames, std::function<bool()> until) {
    std::uint64_t end = _harness.runtime().tickCount() + static_cast<std::uint64_t>(maxFrames);
    int inHand = held();
    // The limit is tested between moves, so a move begun just before it may run past it.
    while (_harness.runtime().tickCount() < end) {
        if (until && until()) return true;
        if (tapNextIfShown(onFinished)) return true;
        if (inHand == 1) {
            if (std::string point = tapPoint(); !point.empty()) {
                if (onTapped) onTapped(point);
                take(*clip("arrowMc")->getChildByName(point));
            } else if (auto o = offered()) {
                take(*o);
            } else {
                _harness.advanceFrames(1);
            }
            inHand = held();
            if (inHand != 1 && onTaken) onTaken(inHand);
            continue;
        }
        if (!act()) _harness.advanceFrames(1);
        if (held() == 1) {
            // Reports the frame held before the move, since held() is already back at 1.
            if (onDone) onDone(inHand);
            inHand = 1;
        } else if (held() != inHand) {
            // Still in hand, but changed (the empty bowl filled): a step of its own.
            if (onDone) onDone(inHand);
            inHand = held();
            if (onTaken) onTaken(inHand);
        }
    }
    return false;
}

}  // namespace tov
