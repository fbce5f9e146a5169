/*
 * Puts a parental question over the stage and reports the outcome through a callback. show()
 * builds the layer and panel, and poll() reads the quiz state on each frame. A settled quiz, a
 * press beside the panel or destruction of the gate leads to finish(), which takes everything down
 * before it answers. A non-null _task is what marks the gate as showing.
 */
#include "app/StoreGate.h"

#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "privacy/KelParentsTask.h"

namespace tov {

namespace {
constexpr std::uint32_t kDim = 0x2B1B14;
constexpr double kDimAlpha = 0.6;
constexpr int kPassed = 1;
constexpr int kFailed = 3;
}  // namespace

StoreGate::StoreGate(Stage& stage) : _stage(stage) {}

StoreGate::~StoreGate() {
    if (_task) finish(false);
}

void StoreGate::show(std::function<void(bool)> answered) {
    if (_task) {
        Log::write("[StoreLink] the parental gate shows already; this store link is not opened");
        if (answered) answered(false);
        return;
    }
    _answered = std::move(answered);
    _layer = std::make_shared<Sprite>();
    _layer->graphics().beginFill(kDim, kDimAlpha);
    _layer->graphics().drawRect(0, 0, _stage.stageWidth(), _stage.stageHeight());
    _layer->graphics().endFill();
    _task = std::make_shared<KelParentsTask>();
    const Rect box = _task->getBounds(_task.get());
    // With stage width 800, box width 400 and box.x -100, x becomes 300, so the panel's left edge
    // lands at 200.
    _task->setPosition((_stage.stageWidth() - box.width) / 2 - box.x,
                       (_stage.stageHeight() - box.height) / 2 - box.y);
    _layer->addChild(_task);
    _layer->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
        if (e.targetObject() == _layer.get()) finish(false);  // beside the panel: not now
    });
    _frame = _layer->addEventListener(Event::ENTER_FRAME, [this](Event&) { poll(); });
    _stage.addChild(_layer);
}

void StoreGate::poll() {
    const int state = _task->quiz().state;
    if (state == kPassed || state == kFailed) finish(state == kPassed);
}

void StoreGate::finish(bool passed) {
    // The layer and task members are emptied first, so showing() is already false when answered
    // runs and a callback that calls show() is not refused.
    auto layer = std::move(_layer);
    auto task = std::move(_task);
    auto answered = std::move(_answered);
    layer->removeEventListener(Event::ENTER_FRAME, _frame);
    _stage.removeChild(layer.get());
    task->dispose();
    if (answered) answered(passed);
}

}  // namespace tov
