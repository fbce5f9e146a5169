/*
 * Returns the application object held by the current Runtime.
 */
#include "platform/core/NativeApplication.h"

#include "platform/core/Runtime.h"

namespace tov {

NativeApplication& NativeApplication::instance() {
    return Runtime::current().application();
}

}  // namespace tov
