/*
 * Plays a stage through the harness: it finds clips by dotted instance path, works out their
 * centres, sends pointer events there and advances frames so that the scene can react. The static
 * helpers need no bot object. To judge a play, take handovers() before it and give that count to
 * handedOverOnce() afterwards.
 */
#include "stages/StageBot.h"

#include <cstdio>
#include <filesystem>

#include "platform/host/Harness.h"
#include "stages/GameRoot.h"
#include "stages/StandInRoot.h"

namespace tov {

void StageBot::prepare(const std::string& folder) {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
}

bool StageBot::shoot(Harness& harness, const std::string& folder, const std::string& name) {
    if (folder.empty()) return true;
    std::string path = (std::filesystem::path(folder) / name).string();
    if (harness.screenshot(path)) return true;
    std::fprintf(stderr, "tovaleen: cannot write %s\n", path.c_str());
    return false;
}

std::shared_ptr<MovieClip> StageBot::clip(const std::string& path) const {
    return _scene.getDescendant<MovieClip>(path);
}

bool StageBot::shown(const DisplayObject& object) {
    // A clip whose own flag is set is still unseen under a hidden parent, hence the walk up to the
    // top.
    for (const DisplayObject* at = &object; at; at = at->parent()) {
        if (!at->visible()) return false;
    }
    return true;
}

void StageBot::take(const DisplayObject& object) {
    Point p = centre(object);
    _harness.pointerMove(p.x, p.y);
    _harness.pointerDown(p.x, p.y);
    _harness.pointerUp(p.x, p.y);
    _harness.advanceFrames(1);
}

void StageBot::moveHandTo(Point target, int steps) {
    auto hand = clip("dragMc");
    auto area = hand ? hand->getChildByName("hitMc") : nullptr;
    Stage& stage = _harness.stage();
    Point offset{0, 0};
    if (area) {
        Point c = centre(*area);
        // With the pointer at (100, 100) and the hit area centred on (130, 90), the offset is (30,
        // -10); to bring that centre to (400, 300), the pointer goes to (370, 310). Without a hit
        // area the offset stays zero and the pointer itself goes to the target.
        offset = {c.x - stage.pointerX(), c.y - stage.pointerY()};
    }
    _harness.drag(target.x - offset.x, target.y - offset.y, steps);
}

std::optional<Point> StageBot::centreOf(const std::string& path) const {
    // The path needs a dot: "a.b.c" splits into the owner "a.b" and the child "c". Only the owner
    // has to be a MovieClip.
    std::string owner = path.substr(0, path.rfind('.'));
    auto parent = clip(owner);
    auto target = parent ? parent->getChildByName(path.substr(path.rfind('.') + 1)) : nullptr;
    if (!target) return std::nullopt;
    return centre(*target);
}

void StageBot::moveHandToCentreOf(const std::string& path, int steps) {
    if (auto at = centreOf(path)) moveHandTo(*at, steps);
}

void StageBot::moveHandPartWay(Point target, double way) {
    Point from{_harness.stage().pointerX(), _harness.stage().pointerY()};
    // From a pointer at (100, 100) towards (300, 200), a way of 0.5 gives (200, 150).
    moveHandTo({from.x + (target.x - from.x) * way, from.y + (target.y - from.y) * way}, 1);
}

bool StageBot::tapNextIfShown(const std::function<void()>& onFinished) {
    auto next = clip("nextBtn");
    if (!next || !shown(*next)) return false;
    // The callback comes before the tap, while the scene is still as the play left it.
    if (onFinished) onFinished();
    Point p = centre(*next);
    _harness.tap(p.x, p.y);
    _harness.advanceFrames(1);
    return true;
}

void StageBot::uncover(GameRoot& root) {
    if (auto* standIn = dynamic_cast<StandInRoot*>(&root)) standIn->card().uncover();
}

std::size_t StageBot::handovers(GameRoot& root) {
    StageTransition* map = root.transitionMc();
    return map ? map->handovers().size() : 0;
}

bool StageBot::handedOverOnce(GameRoot& root, std::size_t before, const StageHandover& expected) {
    StageTransition* map = root.transitionMc();
    if (!map) return false;
    const auto& calls = map->handovers();
    // The size is compared first, so back() is not called on an empty list.
    return calls.size() == before + 1 && calls.back() == expected;
}

}  // namespace tov
