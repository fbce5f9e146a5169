#pragma once
#include "platform/core/DisplayObject.h"

namespace tov {

// A display object that can be the target of pointer events.
class InteractiveObject : public DisplayObject {
public:
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool v) { _mouseEnabled = v; }

private:
    bool _mouseEnabled = true;
};

}  // namespace tov
