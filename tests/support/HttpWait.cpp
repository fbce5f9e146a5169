#include "tests/support/HttpWait.h"

namespace tov::test {
namespace {

// How long one look at the sockets may block; news ends it at once.
constexpr int kSocketWaitMs = 50;

}  // namespace

bool waitOnSockets(HttpClient& client, const std::function<bool()>& done, std::chrono::milliseconds cap) {
    const auto deadline = std::chrono::steady_clock::now() + cap;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        client.waitForActivity(kSocketWaitMs);
    }
    return true;
}

bool waitUntilAnswered(HttpClient& client, std::chrono::milliseconds cap) {
    return waitOnSockets(
        client, [&client] { return client.answeredCount() == client.pendingCount(); }, cap);
}

}  // namespace tov::test
