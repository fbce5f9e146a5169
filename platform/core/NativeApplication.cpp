#include "platform/core/NativeApplication.h"

namespace tov {

NativeApplication& NativeApplication::instance() {
    static NativeApplication app;
    return app;
}

}  // namespace tov
