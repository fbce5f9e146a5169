/*
 * Gives each test of the panel its own small world: temporary storage folders, a headless stage,
 * the shared symbol library, and an HTTP client that fetches real PNG bytes from a local server. A
 * test calls makePanel and feeds the list itself, or calls openWith, which does both and shows the
 * panel. The panel's callbacks write to taps and dismissed, which is where tests read what a
 * pointer action caused. Icons arrive over real I/O, so runUntil alternates waiting for them with
 * advancing frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/library/AssetPaths.h"
#include "platform/library/Library.h"
#include "platform/net/HttpClient.h"
#include "platform/render/BitmapData.h"
#include "platform/render/PngCodec.h"
#include "platform/storage/Paths.h"
#include "promo/MoreGamesApp.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HttpWait.h"
#include "tests/support/TempDir.h"
#include "tools/server/LocalServer.h"

namespace tov::testing {

// The more-games panel drawn from the game's library on the headless runtime, its icons served
// as PNG files by the real local server on 127.0.0.1, with fresh storage folders per test.
class MoreGamesFixture : public ::testing::Test {
public:
    // The game's own symbol library, read once.
    static std::shared_ptr<Library> gameLibrary() {
        // The static keeps the loaded library for the whole test process. The check below it runs
        // on each call, so a failed load is reported in every test that uses the library.
        static auto result = Library::load(AssetPaths::at(TOV_SOURCE_DIR "/assets"));
        EXPECT_TRUE(result.library) << (result.errors.empty() ? "" : result.errors.front());
        return result.library;
    }

protected:
    static constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

    void SetUp() override {
        Log::setEchoToStderr(false);
        Paths::setDataDir(temp / "data");
        Paths::setDocumentsDir(temp / "documents");
        Paths::setUserDir(temp / "home");
        Library::setShared(gameLibrary());
        http = std::make_unique<HttpClient>(h.runtime().scheduler());
        HttpClient::setCurrent(http.get());
        ASSERT_TRUE(server.start());
        server.addFolder("/images/uploads/", temp / "icons");
    }

    void TearDown() override {
        // The panel goes before the client, and the client is withdrawn as the current one before
        // it is destroyed, so no global pointer to a dead object remains.
        panel.reset();
        HttpClient::setCurrent(nullptr);
        http.reset();
        server.stop();
        Library::setShared(nullptr);
        Paths::resetOverrides();
    }

    // A list of n games, ids 1..n in campaign 7, with their icons on the server.
    PromoList list(int n, int featuredGame = 0, const std::string& update = "100") {
        PromoList list;
        list.total = n;
        for (int i = 1; i <= n; ++i) {
            const std::string file = "icon-" + std::to_string(i) + ".png";
            // Each game gets its own opaque colour: game 1 is 0xFF0B1D3F, game 2 is 0xFF163A7E.
            writeIcon(file, 0xFF000000u | static_cast<std::uint32_t>(i * 0x0B1D3F));
            list.games.push_back({.campaignId = 7,
                                  .gameId = i,
                                  .title = "Game " + std::to_string(i),
                                  .icon = server.url("/images/uploads/" + file),
                                  .iconLastUpdate = update,
                                  .marketUrl = "https://store.example.invalid/game-" + std::to_string(i),
                                  .featured = i == featuredGame ? 1 : 0});
        }
        return list;
    }

    void writeIcon(const std::string& file, std::uint32_t argb) {
        BitmapData icon(24, 24, false, argb);
        const auto png = PngCodec::encode(icon);
        test::putBytes(temp / "icons" / file, std::string(png.begin(), png.end()));
    }

    void makePanel() {
        panel = std::make_unique<MoreGamesApp>(
            kKey, [this](const GameInfo& record) { taps.push_back(record.key()); }, [this] { ++dismissed; });
    }

    // The list goes in before show, and one frame runs so that the rows are laid out when the test
    // looks at them.
    void openWith(int games) {
        makePanel();
        panel->newGamesListFromServer(list(games));
        ASSERT_TRUE(panel->show(h.stage()));
        h.advanceFrames(1);
    }

    // Runs frames, letting downloads and decoding finish between them, until done() holds.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            // Gives up early when a pending request gets no answer, rather than using up the
            // remaining frames.
            if (http->pendingCount() && !test::waitUntilAnswered(*http)) return false;
            panel->waitForDecoding();
            h.advanceFrames(1);
        }
        // Asks once more, so a condition met by the very last frame still counts.
        return done();
    }

    // Looks at the records, not the rows, and stops at the first index without a record; an empty
    // list therefore counts as done.
    bool allIconsShown() const {
        for (int i = 0; panel->getGameInfo(i); ++i)
            if (!panel->getGameInfo(i)->icon_bmp) return false;
        return true;
    }

    test::TempDir temp;
    Harness h;
    std::unique_ptr<HttpClient> http;
    LocalServer server;
    std::unique_ptr<MoreGamesApp> panel;
    std::vector<std::string> taps;
    int dismissed = 0;
};

}  // namespace tov::testing
