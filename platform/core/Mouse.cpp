/*
 * Keeps no state of its own: the hidden flag belongs to the current Runtime, whose existence is
 * checked first.
 */
#include "platform/core/Mouse.h"

#include "platform/core/Runtime.h"

namespace tov {

void Mouse::hide() {
    if (Runtime::hasCurrent()) Runtime::current().setPointerHidden(true);
}

void Mouse::show() {
    if (Runtime::hasCurrent()) Runtime::current().setPointerHidden(false);
}

bool Mouse::isHidden() {
    return Runtime::hasCurrent() && Runtime::current().pointerHidden();
}

}  // namespace tov
