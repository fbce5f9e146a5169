#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/Paths.h"

namespace tov::test {

// A test of whole runs: the game's library installed, the log kept off the console and a
// scratch folder of its own, emptied before and after.
class GameLibraryTest : public ::testing::Test {
protected:
    explicit GameLibraryTest(const std::string& folder)
        : dir(std::filesystem::temp_directory_path() / folder) {}

    void SetUp() override {
        Log::setEchoToStderr(false);
        // Other tests of this binary may have taken the shared library away.
        if (!Library::shared()) {
            ASSERT_TRUE(Library::installGameLibrary(std::cerr));
        }
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        Paths::resetOverrides();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
};

}  // namespace tov::test
