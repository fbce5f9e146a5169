/*
 * Plays a page through a test harness by reading what is shown and moving the pointer to match.
 * The play loop looks first for the next button, then for a tip to tap, and otherwise works the
 * running step, so those checks repeat after each action. Callbacks report progress on the way.
 */
#include "stages/CheckUpBot.h"

#include "stages/StageBot.h"
#include "stages/UIGamePage2.h"

namespace tov {
namespace {

constexpr int kHalfRub = UIGamePage2::kRubMoves / 2;

}  // namespace

CheckUpBot::CheckUpBot(Harness& harness, UIGamePage2& page) : _harness(harness), _page(page) {}

Point CheckUpBot::centreOf(const std::string& path) const {
    auto object = _page.getDescendant<DisplayObject>(path);
    // A missing object gives the point 0, 0, so callers check for it first where that matters.
    return object ? _harness.centreOf(*object) : Point{0, 0};
}

bool CheckUpBot::tipReady() const {
    auto tip = _page.getChildByName("tsMc");
    // The tip counts only at full size and with no step running, so a tap does not come while it
    // is still growing.
    return tip && StageBot::shown(*tip) && tip->scaleX() >= 1 && _page.running() == 0 && !_page.ended();
}

void CheckUpBot::tapTip() {
    Point p = centreOf("tsMc");
    _harness.pointerMove(p.x, p.y);
    _harness.tap(p.x, p.y);
    _harness.advanceFrames(1);
}

void CheckUpBot::moveTo(Point to, int steps) {
    _harness.drag(to.x, to.y, steps);
}

bool CheckUpBot::workSpot() {
    for (int n = 1; n <= UIGamePage2::kSpots; ++n) {
        auto spot = _page.getDescendant<DisplayObject>("step4Mc.t" + std::to_string(n));
        if (spot && StageBot::shown(*spot)) {
            // One lit spot per call; the next call looks again, since this spot may have gone out
            // by then.
            moveTo(centreOf("step4Mc.t" + std::to_string(n)), 2);
            return true;
        }
    }
    return false;
}

// The press follows the pointer a frame behind: the pointer goes where the press's tip meets
// the star, and moves again once the press has caught up.
void CheckUpBot::workPress() {
    auto press = _page.getChildByName("tool5");
    if (!press) return;
    Point origin = press->localToGlobal({0, 0});
    Point tip = centreOf("tool5.hitMc");
    Point star = centreOf("step6Mc.t1");
    // With the origin at 100, 100, the tip at 80, 130 and the star at 400, 300, the pointer goes
    // to 420, 270, which puts the tip on the star.
    moveTo({star.x - (tip.x - origin.x), star.y - (tip.y - origin.y)}, 3);
    _harness.advanceFrames(1);
    _harness.pointerMove(_harness.stage().pointerX() + 1, _harness.stage().pointerY());
    _harness.advanceFrames(1);
}

bool CheckUpBot::work(int step) {
    switch (step) {
        case 1: {
            Point c = centreOf("step1Mc");
            _strokeSide = -_strokeSide;
            // The side flips on each call, so the pointer goes from 5 left of the centre to 5
            // right of it, a stroke of 10.
            _harness.pointerMove(c.x + _strokeSide * kStroke / 2, c.y);
            _harness.advanceFrames(1);
            // _told is set in the call itself, so later frames with the same count do not report
            // again.
            if (_page.num == kHalfRub && _told < 1 && onWorking) onWorking(_told = 1);
            return true;
        }
        case 3:
            moveTo(centreOf("step3Mc"));
            return true;
        case 4:
            return workSpot();
        case 5:
            moveTo(centreOf("step5Mc"));
            return true;
        case 6:
            workPress();
            return true;
        default:
            return false;
    }
}

bool CheckUpBot::play(int maxFrames) {
    // The limit is in clock ticks, not loop turns, since one action can take several frames.
    std::uint64_t end = _harness.runtime().tickCount() + static_cast<std::uint64_t>(maxFrames);
    while (_harness.runtime().tickCount() < end) {
        if (auto next = _page.getChildByName("nextBtn"); next && StageBot::shown(*next)) {
            if (onFinished) onFinished();
            Point p = _harness.centreOf(*next);
            _harness.tap(p.x, p.y);
            _harness.advanceFrames(1);
            return true;
        }
        if (tipReady()) {
            tapTip();
            continue;
        }
        int step = _page.running();
        if (step == 4 && _page.num == 4 && _told < 4 && onWorking) onWorking(_told = 4);
        if (!work(step)) _harness.advanceFrames(1);
    }
    return false;
}

}  // namespace tov
