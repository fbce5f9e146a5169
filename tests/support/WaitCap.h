#pragma once
#include <chrono>

namespace tov::test {

// Waits for something outside the virtual clock end on that thing happening, never on time.
// This cap of real time only turns a thing that never happens into a failure, not a hang.
inline constexpr std::chrono::milliseconds kWaitCap{20000};

}  // namespace tov::test
