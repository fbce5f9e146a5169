#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdMobAsV3.h"
#include "platform/device/SimulatedAdMobPlugin.h"
#include "platform/device/SimulatedAppSwitch.h"
#include "tests/privacy/ConsentFixture.h"

namespace tov::testing {

// The ad wrappers on the headless runtime with the real consent bootstrap (a stored answer, so
// consent is in on the first frame) and the simulated networks. Trips out of the app go through
// the harness's deactivate and activate.
class AdsFixture : public ConsentFixture {
protected:
    void SetUp() override {
        ConsentFixture::SetUp();
        AdMobAsV3::resetRun();
        device.setManufacturer("Android");
        appSwitch =
            std::make_shared<SimulatedAppSwitch>([this] { h.deactivate(); }, [this] { h.activate(); });
        adMob = std::make_shared<SimulatedAdMobPlugin>(appSwitch);
        adMob->setStage(h.runtime().stagePtr());
    }
    void TearDown() override {
        ad.reset();
        adMob.reset();
        appSwitch.reset();
        AdMobAsV3::resetRun();
        ConsentFixture::TearDown();
    }

    // A stored agreement with these values besides; consent is acquired on the next frame.
    void storeConsent(const nlohmann::json& values = nlohmann::json::object()) {
        nlohmann::json level = {{"int_agree", 1}, {"int_callback", 0}};
        level.update(values);
        storeRecord({{"level", level}, {"defaultSettingsData", "btnMainConsent.scaleX:'1'"}});
    }
    // Consent in, then the wrapper made.
    void consentThenWrapper(AdMobAsV3::Units units = interstitialOnly(), const nlohmann::json& values = {}) {
        storeConsent(values.is_null() ? nlohmann::json::object() : values);
        start();
        h.advanceFrames(1);
        ASSERT_TRUE(BootUp::instance().isInit());
        makeWrapper(std::move(units));
    }
    void makeWrapper(AdMobAsV3::Units units = interstitialOnly()) {
        ad = std::make_shared<AdMobAsV3>(adMob, h.runtime().stagePtr(), std::move(units));
        for (const char* name :
             {AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD, AdMobAsV3::SCREEN_DISMISSED,
              AdMobAsV3::LEAVE_APPLICATION, AdMobAsV3::TIMER_ENDED, AdMobAsV3::SCREEN_PRESENTED,
              AdMobAsV3::REWARDED_OPENED, AdMobAsV3::REWARDED_STARTED, AdMobAsV3::REWARDED_REWARDED,
              AdMobAsV3::REWARDED_CLOSED}) {
            ad->addEventListener(name, [this, name](Event&) { events.push_back(name); });
        }
    }
    static AdMobAsV3::Units interstitialOnly() {
        AdMobAsV3::Units units;
        units.androidInterstitialId = "ca-app-pub-0000000000000000/0000000009";
        return units;
    }
    // Events seen since the last call.
    std::vector<std::string> takeEvents() {
        auto seen = std::move(events);
        events.clear();
        return seen;
    }
    int requestCount(SimulatedAdMobPlugin::Format format) const {
        int n = 0;
        for (auto& r : adMob->requests()) n += r.format == format;
        return n;
    }
    bool adLog(const std::string& line) const { return h.log().contains("[AdMob] " + line); }
    // Past the hold after the start of the run.
    void pastTheHold() { h.advanceMs(AdMobAsV3::ACTIVATE_TIME_DELAY + 100); }

    std::shared_ptr<SimulatedAppSwitch> appSwitch;
    std::shared_ptr<SimulatedAdMobPlugin> adMob;
    std::shared_ptr<AdMobAsV3> ad;
    std::vector<std::string> events;
};

}  // namespace tov::testing
