#pragma once
#include <string>

#include "tools/server/LocalServer.h"

namespace tov::test {

// A base address on 127.0.0.1 where nothing listens: a port a local server had and gave back.
// Empty when no server could start there.
inline std::string closedPortBase() {
    LocalServer closed;
    if (!closed.start()) return {};
    const std::string base = closed.baseUrl();
    closed.stop();
    return base;
}

}  // namespace tov::test
