#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/MovieClip.h"
#include "platform/device/Device.h"
#include "platform/device/KidsStore.h"
#include "platform/device/SimulatedAdvertisingIdService.h"
#include "platform/host/Harness.h"
#include "platform/library/Library.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SharedObject.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentArt.h"
#include "privacy/ConsentServer.h"
#include "privacy/CtrlEU.h"
#include "privacy/GM.h"
#include "privacy/PopupCalendar.h"
#include "privacy/PrivacyPolicy.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/HttpWait.h"
#include "tests/support/TempDir.h"
#include "tools/server/ConsentEndpoints.h"
#include "tools/server/LocalServer.h"

namespace tov::testing {

// The consent framework on the headless runtime against the real local server on 127.0.0.1,
// with a fresh data folder per test. The root scene is a plain clip with the preloader's
// bar "bar_content"; start() makes BootUp as the root scene does.
class ConsentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        static const bool library = Library::installGameLibrary(std::cerr);
        ASSERT_TRUE(library) << "the game's symbol library";
        log = std::make_unique<LogCapture>();
        acquired = 0;
        consent.setScript(std::nullopt);
        consent.setScriptStatus(0);
        consent.setPage(std::nullopt);
        PopupCalendar::setCurrentYear(2025);
        GM::seed(11);
        dataDir = temp / "data";
        std::filesystem::remove_all(dataDir);
        Paths::setDataDir(dataDir);
        device.setVersion("LNX 0,1,0,0");
        device.setApplicationId("air.com.tovaleen.game");
        device.setScreenSize(1280, 768);
        Device::setCurrent(&device);
        http = std::make_unique<HttpClient>(h.runtime().scheduler());
        HttpClient::setCurrent(http.get());
        server.clearRequests();
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(ConsentServer::setBase(server.baseUrl()));
        root->removeChildren();
        root->graphics().clear();
        bar->setName("bar_content");
        root->setName("root");
        root->addChild(bar);
        h.stage().addChild(root);
    }

    void TearDown() override {
        if (auto boot = BootUp::shared(); boot && boot->parent()) boot->parent()->removeChild(boot.get());
        BootUp::dispose();
        AdId::dispose();
        PrivacyPolicy::dispose();
        AdId::setService(nullptr);
        HttpClient::setCurrent(nullptr);
        http.reset();
        server.stop();
        ConsentServer::setBase("");
        Device::setCurrent(nullptr);
        Paths::resetOverrides();
        PopupCalendar::setCurrentYear(0);
        KidsStore::reset();
        std::filesystem::remove_all(dataDir);
    }

    // Makes BootUp and adds it to the root, counting CONSENT_ACQUIRE.
    BootUp& start() {
        auto& boot = BootUp::init();
        root->addChild(BootUp::shared());
        boot.addEventListener(BootUp::CONSENT_ACQUIRE, [this](Event&) { ++acquired; });
        return boot;
    }
    // One frame, once every request sent so far has its answer in: frames count on the
    // virtual clock however slowly the server's threads run. After a failed wait frames no
    // longer run, so loops of them end at once.
    void frame() {
        if (HasFatalFailure()) return;
        ASSERT_TRUE(test::waitUntilAnswered(*http)) << "a request got no answer from the local server";
        h.advanceFrames(1);
    }
    template <class Pred>
    bool pumpUntil(Pred done, int maxFrames = 200) {
        for (int i = 0; i < maxFrames && !done() && !HasFatalFailure(); ++i) frame();
        return done();
    }
    // Waits for n consent reports to have reached the server and their answers to be taken.
    bool waitForCallbacks(std::size_t n) {
        return pumpUntil([&] { return consent.callbacks().size() >= n && http->pendingCount() == 0; });
    }

    // A stored consent record as a previous run left it.
    void storeRecord(const nlohmann::json& data) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "kelEU.json") << data.dump();
    }
    // The record as it is on disk now (not the open storage object).
    nlohmann::json recordOnDisk() const {
        std::ifstream in(dataDir / "kelEU.json", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return SharedObject::decode(bytes.str()).value_or(nlohmann::json());
    }
    static std::string sampleScript() {
        std::ifstream in(ConsentArt::folder() / "sample-popups.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A base address where nothing listens.
    static std::string refusedBase() {
        std::string base = test::closedPortBase();
        EXPECT_FALSE(base.empty());
        return base;
    }

    // With TOV_CONSENT_SHOTS set to a folder, writes the stage there as name.png.
    void shot(const std::string& name) {
        const char* dir = std::getenv("TOV_CONSENT_SHOTS");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(h.screenshot((std::filesystem::path(dir) / (name + ".png")).string()));
    }
    // A stored agreement, so that start() needs no server for the consent values.
    void storeAgreement(int consentButton) {
        storeRecord({{"level", {{"int_agree", 1}, {"int_callback", 0}, {"int_btn_consent", consentButton}}},
                     {"defaultSettingsData", sampleScript()}});
    }
    std::string val(const std::string& name) const {
        return PrivacyPolicy::INS().getGlobalValue(name).textForm();
    }
    bool popupShows(const std::string& element) const {
        return CtrlEU::INS && CtrlEU::INS->element(element) != nullptr;
    }
    std::vector<std::string> shownElements() const {
        return CtrlEU::INS ? CtrlEU::INS->registeredNames() : std::vector<std::string>{};
    }
    void tap(const DisplayObject& o) {
        const Point p = h.centreOf(o);
        h.tap(p.x, p.y);
    }
    void tapElement(const std::string& name) {
        auto element =
            CtrlEU::INS ? std::dynamic_pointer_cast<DisplayObject>(CtrlEU::INS->element(name)) : nullptr;
        ASSERT_TRUE(element) << name << " is not shown";
        tap(*element);
    }

    Harness h;
    std::unique_ptr<LogCapture> log;
    Device device;
    std::unique_ptr<HttpClient> http;
    LocalServer server;
    ConsentEndpoints consent{server, ConsentArt::folder()};
    std::shared_ptr<MovieClip> root = std::make_shared<MovieClip>();
    std::shared_ptr<MovieClip> bar = std::make_shared<MovieClip>();
    test::TempDir temp;
    std::filesystem::path dataDir;
    int acquired = 0;
};

}  // namespace tov::testing
