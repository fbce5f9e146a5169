#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "localization/LocalizationGAMETITLE.h"
#include "platform/device/Device.h"
#include "platform/storage/Paths.h"
#include "tests/support/TempDir.h"

namespace tov {

// The game's table with its language switch in reach, as the picker reaches it.
class PickableGameTable : public LocalizationGAMETITLE {
public:
    using Localization::changeLang;

    void pick(const std::string& iconLabel) {
        for (const auto& lang : languages()) {
            if (lang->iconLabel == iconLabel) return changeLang(lang);
        }
        ADD_FAILURE() << "no language " << iconLabel;
    }
};

// A fresh data folder for the stored choice and a device whose language a test sets.
class StorageAndDeviceTest : public ::testing::Test {
protected:
    test::TempDir data;
    Device device;

    void SetUp() override {
        Paths::setDataDir(data.path());
        device.setLanguage("en");
        Device::setCurrent(&device);
    }
    void TearDown() override {
        Device::setCurrent(nullptr);
        Paths::resetOverrides();
    }

    void storeChoice(const std::string& code) {
        std::ofstream(data.path() / "localization.json") << nlohmann::json{{"loc", code}}.dump();
    }
    nlohmann::json storedObject() const {
        std::ifstream in(data.path() / "localization.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
};

}  // namespace tov
