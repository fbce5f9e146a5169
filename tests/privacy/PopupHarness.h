#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "privacy/CtrlEU.h"
#include "privacy/GM.h"
#include "privacy/PopupCalendar.h"
#include "privacy/PopupStage.h"
#include "tests/privacy/PopupFakes.h"

namespace tov::testing {

// The interpreter on the real display tree, centred on a headless stage as the consent
// controller places it, with the controller itself faked.
class PopupHarness : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        PopupCalendar::setCurrentYear(2025);
        GM::seed(11);
        host.aspect = 1280.0 / 768.0;
        h.stage().addChild(root);
        root->addChild(stage);
        stage->setPosition(640, 384);
        ctrl = std::make_unique<CtrlEU>(host, stage);
        ctrl->aspectStageWH = 1280.0 / 768.0;
    }
    void TearDown() override { PopupCalendar::setCurrentYear(0); }

    template <class T>
    std::shared_ptr<T> el(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(ctrl->element(name));
    }
    void tap(const DisplayObject& o) {
        const Point p = h.centreOf(o);
        h.tap(p.x, p.y);
    }
    std::string val(const std::string& name) const { return ctrl->getVal(name).textForm(); }
    // The value of an operand as the scripts read it.
    std::string read(const std::string& operand) {
        ctrl->parseCmdList("str_probe=" + operand + ";");
        return val("str_probe");
    }

    Harness h;
    FakeHost host;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<PopupStage> stage = std::make_shared<PopupStage>();
    std::unique_ptr<CtrlEU> ctrl;
};

}  // namespace tov::testing
