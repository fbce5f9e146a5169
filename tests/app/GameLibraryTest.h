#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/Paths.h"
#include "tests/support/TempDir.h"

namespace tov::test {

// A test of whole runs: the game's library installed, the log kept off the console and a fresh
// scratch folder for each test (ctest runs the tests of one fixture side by side).
class GameLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        // Other tests of this binary may have taken the shared library away.
        if (!Library::shared()) {
            ASSERT_TRUE(Library::installGameLibrary(std::cerr));
        }
    }
    void TearDown() override { Paths::resetOverrides(); }

    TempDir scratch;
    const std::filesystem::path& dir = scratch.path();
};

}  // namespace tov::test
