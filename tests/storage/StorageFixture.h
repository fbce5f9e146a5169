#pragma once
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/storage/Paths.h"
#include "tests/support/TempDir.h"

namespace tov::test {

// Every folder of Paths points into a fresh temporary folder for the test.
class StorageFixture : public ::testing::Test {
protected:
    TempDir dir;
    LogCapture log;

    void SetUp() override {
        Paths::setDataDir(dir / "data");
        Paths::setDocumentsDir(dir / "documents");
        Paths::setUserDir(dir / "home");
    }
    void TearDown() override { Paths::resetOverrides(); }
};

}  // namespace tov::test
