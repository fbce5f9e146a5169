// Keeps the expected error lines of these tests off the console; captures still see them.
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

class QuietLog : public ::testing::Environment {
public:
    void SetUp() override { tov::Log::setEchoToStderr(false); }
};

const auto* const kQuietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);

}  // namespace
