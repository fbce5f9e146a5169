/*
 * Plays the salon in the loop of play(): with an empty hand it takes the offered tool, and with a
 * tool in hand it makes one move a round until the hand is empty again. The decisions come from
 * the frames of clips, which tell the lit tool, the tool held and what the guide asks for.
 * Callbacks report each change of hand that the loop notices.
 */
#include "stages/HairSalonBot.h"

#include "stages/StageBot.h"

namespace tov {
namespace {

constexpr int kTools = 12;
constexpr double kRubSwing = 60;

}  // namespace

HairSalonBot::HairSalonBot(Harness& harness, MovieClip& scene) : _harness(harness), _scene(scene) {}

std::shared_ptr<MovieClip> HairSalonBot::clip(const std::string& path) const {
    return _scene.getDescendant<MovieClip>(path);
}

std::shared_ptr<MovieClip> HairSalonBot::offeredTool() const {
    for (int n = 1; n <= kTools; ++n) {
        std::string name = "tool" + std::to_string(n);
        // Tools 1 to 11 sit in panMc, tool 12 directly in the scene.
        auto t = clip(n == kTools ? name : "panMc." + name);
        if (t && t->currentFrame() == 2 && StageBot::shown(*t) && t->scaleX() > 0.5) return t;
    }
    return nullptr;
}

int HairSalonBot::toolInHand() const {
    auto drag = clip("dragMc");
    int frame = drag ? drag->currentFrame() : 1;
    // Frames 3 to 14 stand for tools 1 to 12, so frame 5 is tool 3; other frames mean an empty
    // hand.
    return frame >= 3 && frame <= kTools + 2 ? frame - 2 : 0;
}

void HairSalonBot::take(const MovieClip& tool) {
    Point p = centre(tool);
    _harness.pointerMove(p.x, p.y);
    _harness.pointerDown(p.x, p.y);
    _harness.pointerUp(p.x, p.y);
    _harness.advanceFrames(1);
}

void HairSalonBot::moveHandTo(Point target, int steps) {
    auto hand = clip("dragMc");
    auto area = hand ? hand->getChildByName("hitMc") : nullptr;
    Stage& stage = _harness.stage();
    Point offset{0, 0};
    if (area) {
        Point c = centre(*area);
        // The tool's hit area, not the pointer, must land on the target. With the pointer at (100,
        // 100) and the area's centre at (130, 80) the offset is (30, -20), so a target at (500,
        // 400) sends the pointer to (470, 420).
        offset = {c.x - stage.pointerX(), c.y - stage.pointerY()};
    }
    _harness.drag(target.x - offset.x, target.y - offset.y, steps);
}

std::optional<Point> HairSalonBot::centreOf(const std::string& path) const {
    // Splits at the last dot: arrowMc.hit1 becomes owner arrowMc and child hit1. The path must
    // contain a dot.
    std::string owner = path.substr(0, path.rfind('.'));
    auto parent = clip(owner);
    auto target = parent ? parent->getChildByName(path.substr(path.rfind('.') + 1)) : nullptr;
    if (!target) return std::nullopt;
    return centre(*target);
}

void HairSalonBot::moveHandToCentreOf(const std::string& path, int steps) {
    if (auto at = centreOf(path)) moveHandTo(*at, steps);
}

std::optional<Point> HairSalonBot::target() const {
    if (std::string liq = litPourTarget(); !liq.empty()) return centreOf(liq + ".hit");
    auto guide = clip("arrowMc");
    int frame = guide ? guide->currentFrame() : 1;
    if (frame == 2 || frame == 8) return centreOf("arrowMc.hit");
    if (frame >= 3 && frame <= 6) return centreOf("arrowMc.hit1");
    return std::nullopt;
}

void HairSalonBot::rubOnce() {
    auto guide = clip("arrowMc");
    auto area = guide ? guide->getChildByName("hit") : nullptr;
    if (!area) return;
    Point c = centre(*area);
    // The side flips before the move: with the area centred at x 300, a new bot goes to 240, then
    // to 360.
    _rubSide = -_rubSide;
    moveHandTo({c.x + _rubSide * kRubSwing, c.y}, 2);
}

std::string HairSalonBot::litPourTarget() const {
    for (const char* name : {"liq01", "liq02", "liq03"}) {
        auto liq = clip(name);
        if (liq && liq->currentFrame() == 2) return name;
    }
    return "";
}

// One move towards what the screen asks for; false when there is nothing to do yet.
bool HairSalonBot::act() {
    auto guide = clip("arrowMc");
    int frame = guide ? guide->currentFrame() : 1;
    // A lit pour target goes before the guide, in the same order as in target().
    if (std::string liq = litPourTarget(); !liq.empty()) {
        moveHandToCentreOf(liq + ".hit");
    } else if (frame == 2) {
        rubOnce();
    } else if (frame >= 3 && frame <= 6) {
        for (const char* point : {"arrowMc.hit1", "arrowMc.hit2", "arrowMc.hit3"}) moveHandToCentreOf(point);
    } else if (frame == 8) {
        moveHandToCentreOf("arrowMc.hit");
    } else {
        return false;
    }
    return true;
}

bool HairSalonBot::play(int maxFrames, std::function<bool()> until) {
    // The limit is tested between rounds, so the last move may run past it.
    std::uint64_t end = _harness.runtime().tickCount() + static_cast<std::uint64_t>(maxFrames);
    // A tool already in hand at the start is played on without an onTaken call.
    int held = toolInHand();
    while (_harness.runtime().tickCount() < end) {
        if (until && until()) return true;
        if (auto next = clip("nextBtn"); next && StageBot::shown(*next)) {
            if (onFinished) onFinished();
            Point p = centre(*next);
            _harness.tap(p.x, p.y);
            _harness.advanceFrames(1);
            return true;
        }
        if (held == 0) {
            if (auto t = offeredTool()) take(*t);
            held = toolInHand();
            if (held == 0) _harness.advanceFrames(1);
            if (held != 0 && onTaken) onTaken(held);
            continue;
        }
        // With nothing to do a frame must still pass, or the tick count would stand still and the
        // screen could not change.
        if (!act()) _harness.advanceFrames(1);
        if (toolInHand() == 0) {
            if (onDone) onDone(held);
            held = 0;
        }
    }
    return false;
}

}  // namespace tov
