#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/Harness.h"
#include "platform/render/TextField.h"
#include "privacy/ConsentClips.h"
#include "privacy/CtrlEU.h"
#include "privacy/GM.h"
#include "privacy/KelParentsTask.h"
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
    // An answer button of a gate showing the right (or a wrong) number.
    static DisplayObject::Ptr gateButton(KelParentsTask& gate, bool right) {
        for (int i = 0; i < ParentsTaskQuiz::kButtons; ++i) {
            auto b = gate.mc->getChild<DisplayObjectContainer>(ConsentClips::buttonName(i));
            const bool isRight = std::stoi(b->getChild<TextField>("txt")->text()) == gate.quiz().result;
            if (isRight == right) return b;
        }
        return nullptr;
    }
    std::string val(const std::string& name) const { return ctrl->getVal(name).textForm(); }
    // The value of an operand as the scripts read it. The probe's entry is taken out of the
    // table again, so reading leaves the table as the script left it.
    std::string read(const std::string& operand) {
        const PopupValueTable::Entries before = ctrl->dicVal.entries();
        ctrl->parseCmdList("str_probe=" + operand + ";");
        const std::string value = val("str_probe");
        ctrl->dicVal.load(before);
        return value;
    }

    Harness h;
    FakeHost host;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<PopupStage> stage = std::make_shared<PopupStage>();
    std::unique_ptr<CtrlEU> ctrl;
};

}  // namespace tov::testing
