#pragma once
#include <functional>
#include <memory>

#include "platform/core/DisplayObject.h"

namespace tov {

// The two clip transitions the stages use, 0.8 s by default.
// Zoom: in grows the clip from nothing to its size with a strong ease-out (fast, then settling
// without overshoot); out shrinks it away.
// Photo: a bright flash; in the clip appears out of it, out it vanishes into it.
// "In" makes the clip visible first; "out" ends with it hidden and its scale and colour restored.
class Transition {
public:
    enum class Type { Zoom, Photo };
    enum class Direction { In, Out };

    static void start(const DisplayObject::Ptr& clip, Type type, Direction direction, double seconds = 0.8,
                      std::function<void()> onDone = {});
};

}  // namespace tov
