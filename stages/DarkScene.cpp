/*
 * Fades a black cover in and out on one stage, driven by an ENTER_FRAME listener that exists only
 * while a fade is on. dark() starts it, step() moves the opacity and reverses the step at full
 * black, and finish() ends it. The list of covers holds weak references, so a page or the stage
 * has to keep a cover alive.
 */
#include "stages/DarkScene.h"

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Stage.h"
#include "stages/DarkEvent.h"

namespace tov {

std::vector<std::weak_ptr<DarkScene>>& DarkScene::covers() {
    static std::vector<std::weak_ptr<DarkScene>> all;
    return all;
}

std::shared_ptr<DarkScene> DarkScene::getInstanse(const std::shared_ptr<Stage>& stage) {
    auto& all = covers();
    // With dead covers and covers of dead stages dropped first, the lock() in the loop below
    // yields a live cover.
    std::erase_if(all, [](const auto& cover) { return cover.expired() || cover.lock()->_stage.expired(); });
    for (const auto& weak : all) {
        if (auto cover = weak.lock(); cover->_stage.lock() == stage) return cover;
    }
    auto cover = std::make_shared<DarkScene>(stage);
    all.push_back(cover);
    return cover;
}

DarkScene::~DarkScene() {
    if (_ticking) removeEventListener(Event::ENTER_FRAME, _ticking);
}

void DarkScene::dark(double speed) {
    auto stage = _stage.lock();
    if (!stage || speed <= 0) return;
    stage->addChild(shared_from_this());
    graphics().clear();
    graphics().beginFill(0x000000);
    graphics().drawRect(0, 0, kCoverWidth, kCoverHeight);
    graphics().endFill();
    _speed = speed;
    setAlpha(speed);
    // A restart keeps the running listener; a second one would add the step twice a frame.
    if (!_ticking) _ticking = addEventListener(Event::ENTER_FRAME, [this](Event&) { step(); });
}

void DarkScene::step() {
    // After dark(0.25) the opacity goes 0.25, 0.5, 0.75, 1, then 0.75, 0.5, 0.25 and ends at 0.
    double next = alpha() + _speed;
    if (next >= 1) {
        setAlpha(1);
        if (!_announcedDark) {
            _announcedDark = true;
            Event dark(DarkEvent::DARK_OVER);
            dispatchEvent(dark);
        }
        _speed = -_speed;
        return;
    }
    if (next <= 0) {
        finish();
        return;
    }
    setAlpha(next);
}

void DarkScene::finish() {
    setAlpha(0);
    removeEventListener(Event::ENTER_FRAME, _ticking);
    _ticking = 0;
    _announcedDark = false;
    Event light(DarkEvent::LIGHT_OVER);
    dispatchEvent(light);
    // Comes last because the stage may hold the last reference to this cover.
    if (!parent() || !parent()->removeChild(this)) Log::write("DarkScene: the cover was not on the stage");
}

}  // namespace tov
