#pragma once
#include <chrono>
#include <functional>

#include "platform/net/HttpClient.h"

namespace tov::test {

// Waits for something outside the virtual clock end on that thing happening, never on time.
// This cap of real time only turns a thing that never happens into a failure, not a hang.
inline constexpr std::chrono::milliseconds kWaitCap{20000};

// Moves the client's transfers on, blocking on its sockets and never stepping the scheduler,
// until done() holds; false when the cap passed first.
bool waitOnSockets(HttpClient& client, const std::function<bool()>& done,
                   std::chrono::milliseconds cap = kWaitCap);
// Until every pending request of the client has its answer or failure ready for the next step.
bool waitUntilAnswered(HttpClient& client, std::chrono::milliseconds cap = kWaitCap);

}  // namespace tov::test
