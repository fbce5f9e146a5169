#pragma once
#include <chrono>
#include <functional>

#include "platform/net/HttpClient.h"
#include "tests/support/WaitCap.h"

namespace tov::test {

// Moves the client's transfers on, blocking on its sockets and never stepping the scheduler,
// until done() holds; false when the cap passed first.
bool waitOnSockets(HttpClient& client, const std::function<bool()>& done,
                   std::chrono::milliseconds cap = kWaitCap);
// Until every pending request of the client has its answer or failure ready for the next step.
bool waitUntilAnswered(HttpClient& client, std::chrono::milliseconds cap = kWaitCap);

}  // namespace tov::test
