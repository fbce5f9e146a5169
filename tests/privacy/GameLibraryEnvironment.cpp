#include <gtest/gtest.h>

#include "tests/privacy/SourceLibrary.h"

namespace tov {
namespace {

// The popups draw their clips from the game's symbol library, which the game installs before
// anything else; so does this environment, before any test of the binary runs.
class GameLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string errors = testing::installSourceLibrary();
        ASSERT_TRUE(errors.empty()) << errors;
    }
    void TearDown() override { Library::setShared(nullptr); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new GameLibraryEnvironment);

}  // namespace
}  // namespace tov
