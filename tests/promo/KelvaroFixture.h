/*
 * Runs the promotion client end to end: real HTTP requests go to a local server in the same
 * process, and the client sees the answers when the harness advances a frame. A test normally
 * calls withConsent(), then start(), acts on Kelvaro, calls deliver() and reads what the server
 * recorded through sent(). Kelvaro, Path, Paths and the current HttpClient are process-wide, so
 * SetUp and TearDown set and undo them around each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/net/HttpClient.h"
#include "platform/render/BitmapData.h"
#include "platform/render/PngCodec.h"
#include "platform/storage/Paths.h"
#include "promo/Kelvaro.h"
#include "promo/MoreGamesApp.h"
#include "promo/Path.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HttpWait.h"
#include "tests/support/TempDir.h"
#include "tools/server/LocalServer.h"
#include "tools/server/PromoEndpoints.h"

namespace tov::testing {

// The promotion client on the headless runtime against the promotion endpoints of the real local
// server on 127.0.0.1, with fresh storage folders per test.
class KelvaroFixture : public ::testing::Test {
protected:
    static constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* kAdId = "38400000-8cf0-11bd-b23e-10b96e40000d";

    // The folders are redirected before anything can touch storage, and the base address is read
    // once the server runs. If the server does not start, the fatal assertion keeps the test body
    // from running.
    void SetUp() override {
        Log::setEchoToStderr(false);
        Paths::setDataDir(temp / "data");
        Paths::setDocumentsDir(temp / "documents");
        Paths::setUserDir(temp / "home");
        http = std::make_unique<HttpClient>(h.runtime().scheduler());
        HttpClient::setCurrent(http.get());
        ASSERT_TRUE(server.start());
        Path::setBase(server.baseUrl());
    }

    // Kelvaro goes first, while its client and server still exist. The current client is cleared
    // before the object is destroyed, so the global pointer does not dangle.
    void TearDown() override {
        Kelvaro::dispose();
        HttpClient::setCurrent(nullptr);
        http.reset();
        server.stop();
        Path::setBase("");
        Paths::resetOverrides();
    }

    // Call it before start(). The source outlives this call, so iba is captured by value.
    void withConsent(bool iba) {
        Kelvaro::setConsentSource([iba] {
            return Kelvaro::Consent{.iba = iba,
                                    .advertiserId = iba ? std::optional<std::string>(kAdId) : std::nullopt};
        });
    }

    // Waits until every request sent has its answer, then lets the next step deliver them.
    void deliver() {
        // A fatal assertion here leaves deliver() but not the test that called it.
        ASSERT_TRUE(test::waitUntilAnswered(*http)) << "a request got no answer from the local server";
        h.advanceFrames(1);
    }

    void start() {
        Kelvaro::initWithData(kKey);
        deliver();
    }

    std::vector<RecordedRequest> sent(const std::string& route) const { return endpoints.requests(route); }

    // The query's names in the order they were sent, from the raw target.
    static std::vector<std::string> queryNames(const RecordedRequest& request) {
        std::vector<std::string> names;
        // For "/p?r=a&key=b" the query is "r=a&key=b", 9 characters long. The first pass ends at 3
        // and takes "r"; the second starts at 4, takes "key" and moves from to 10, which ends the
        // loop.
        std::string query = request.target.substr(request.target.find('?') + 1);
        std::size_t from = 0;
        while (from <= query.size()) {
            auto end = query.find('&', from);
            if (end == std::string::npos) end = query.size();
            names.push_back(query.substr(from, query.find('=', from) - from));
            from = end + 1;
        }
        return names;
    }

    int logCount(const std::string& fragment) const {
        return static_cast<int>(
            std::count_if(log.lines().begin(), log.lines().end(),
                          [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
    }

    // Serves a small PNG for every icon of the catalogue and runs frames until the panel has
    // downloaded (and cached) them all.
    void downloadAllIcons() {
        BitmapData icon(16, 16, false, 0xFF4CC3A6);
        const auto png = PngCodec::encode(icon);
        auto* panel = Kelvaro::moreGamesApp();
        for (int i = 0; panel->getGameInfo(i); ++i) {
            const std::string& url = panel->getGameInfo(i)->game.icon;
            test::putBytes(temp / "icons" / url.substr(url.rfind('/') + 1),
                           std::string(png.begin(), png.end()));
        }
        server.addFolder("/images/uploads/", temp / "icons");
        auto loaded = [&] {
            for (int i = 0; panel->getGameInfo(i); ++i)
                if (!panel->getGameInfo(i)->icon_bmp) return false;
            return true;
        };
        // Answers first, then decoding, then the step that hands both to the panel. The limit of
        // 1000 frames ends the loop when an icon does not arrive.
        for (int frame = 0; frame < 1000 && !loaded(); ++frame) {
            ASSERT_TRUE(test::waitUntilAnswered(*http));
            panel->waitForDecoding();
            h.advanceFrames(1);
        }
        ASSERT_TRUE(loaded());
    }

    // Members are destroyed in reverse order: endpoints, which refers to server, goes before it,
    // and the temporary folder goes last.
    test::TempDir temp;
    Harness h;
    LogCapture log;
    std::unique_ptr<HttpClient> http;
    LocalServer server;
    PromoEndpoints endpoints{server, std::filesystem::path(TOV_SOURCE_DIR) / "assets" / "promo"};
};

}  // namespace tov::testing
