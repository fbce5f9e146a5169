#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/host/Harness.h"
#include "platform/library/Library.h"

namespace tov::testing {

// With TOV_ADS_SHOTS set to a folder, writes the stage there as name.png.
inline void adsShot(Harness& h, const std::string& name) {
    const char* dir = std::getenv("TOV_ADS_SHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(h.screenshot((std::filesystem::path(dir) / (name + ".png")).string()));
}

// A game screen under the ads, as the player sees them: the start screen's drawing.
inline void startScreenBehind(Harness& h) {
    auto library = Library::shared();
    ASSERT_TRUE(library);
    auto screen = library->createDrawn("StartScreen");
    ASSERT_TRUE(screen);
    h.stage().addChildAt(screen, 0);
}

}  // namespace tov::testing
