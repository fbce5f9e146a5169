/*
 * Runs the whole game headless on its consent scene, once against the local server and once with a
 * service address in plain http. The fixture supplies the installed library and a scratch folder;
 * exit codes, log lines and files are the evidence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/library/Library.h"
#include "platform/storage/Paths.h"
#include "tests/app/GameLibraryTest.h"

namespace tov {
namespace {

class ConsentSceneTest : public test::GameLibraryTest {};

TEST_F(ConsentSceneTest, HeadlessItShowsTheFirstPopupFromTheLocalServer) {
    CommandLine options;
    options.headless = true;
    options.frames = 20;
    options.dataDir = (dir / "data").string();
    options.screenshot = (dir / "first.png").string();
    options.scene = "consent";
    // Must exist before the run, whose log lines it is asked about afterwards.
    LogCapture log;
    EXPECT_EQ(Game(options).run(), 0);
    EXPECT_TRUE(std::filesystem::exists(options.screenshot));
    EXPECT_TRUE(log.contains("[LocalServer] serving on 127.0.0.1:"));
    EXPECT_FALSE(log.contains("loadDefaultGlobVar")) << "the server's script, not the fallback";
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "kelEU.json"))
        << "the script is kept for later starts";
}

TEST_F(ConsentSceneTest, AConsentServerInTheClearIsRefused) {
    CommandLine options;
    options.headless = true;
    options.dataDir = (dir / "data").string();
    // The .invalid domain is reserved and never resolves.
    options.serviceUrl = "http://consent.example.invalid/";
    options.scene = "consent";
    EXPECT_EQ(Game(options).run(), 2);
}

}  // namespace
}  // namespace tov
