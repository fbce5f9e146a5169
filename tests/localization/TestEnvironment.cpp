// Every test of this binary reads the packaged tables of the source tree and keeps the
// expected error lines off the console (captures still see them).
#include <gtest/gtest.h>

#include "localization/PackagedTable.h"
#include "platform/core/Log.h"

namespace {

class LocalizationTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        tov::Log::setEchoToStderr(false);
        tov::PackagedTable::setFolder(TOV_SOURCE_DIR "/assets/text");
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new LocalizationTestEnvironment);

}  // namespace
