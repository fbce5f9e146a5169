#pragma once
#include <functional>
#include <memory>

#include "platform/core/EventDispatcher.h"

namespace tov {

class KelParentsTask;
class Sprite;
class Stage;

// The parental gate of the consent popups in front of a store link (StoreLink's gate for stores
// for children): a dimmed stage under the question panel, on top of everything. A right answer
// passes; failing the question, or a tap on the dimmed stage beside the panel, does not. Only one
// gate shows at a time: a link asked for while it shows is refused.
class StoreGate {
public:
    explicit StoreGate(Stage& stage);
    ~StoreGate();
    StoreGate(const StoreGate&) = delete;
    StoreGate& operator=(const StoreGate&) = delete;

    void show(std::function<void(bool passed)> answered);
    bool showing() const { return _task != nullptr; }
    KelParentsTask* task() const { return _task.get(); }

private:
    void poll();
    void finish(bool passed);

    Stage& _stage;
    std::shared_ptr<Sprite> _layer;
    std::shared_ptr<KelParentsTask> _task;
    std::function<void(bool)> _answered;
    EventDispatcher::ListenerId _frame = 0;
};

}  // namespace tov
