#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/core/Sprite.h"
#include "platform/host/Harness.h"
#include "privacy/CtrlEU.h"
#include "privacy/PopupStage.h"
#include "tests/privacy/PopupFakes.h"
#include "tests/privacy/SourceLibrary.h"

namespace tov {
namespace {

std::string sampleScript() {
    std::ifstream in(std::string(TOV_SOURCE_DIR) + "/assets/consent/sample-popups.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The popups' clips come from the symbol library, installed as the game does at start.
bool installLibrary() {
    if (Library::shared()) return true;
    const std::string errors = testing::installSourceLibrary();
    if (!errors.empty()) throw std::runtime_error("the symbol library has errors:\n" + errors);
    return true;
}

// The interpreter on the headless stage with the real popup elements, as the game places it.
struct PopupBed {
    PopupBed() {
        Log::setEchoToStderr(false);
        h.stage().addChild(root);
        root->addChild(stage);
        stage->setPosition(640, 384);
    }
    std::unique_ptr<CtrlEU> start() {
        auto ctrl = std::make_unique<CtrlEU>(host, stage, false);
        ctrl->aspectStageWH = 1280.0 / 768.0;
        ctrl->parse(script);
        return ctrl;
    }

    // First, before the popup stage builds its clips.
    const bool libraryInstalled = installLibrary();
    Harness h;
    testing::FakeHost host;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<PopupStage> stage = std::make_shared<PopupStage>();
    const std::string script = sampleScript();
};

// The sample script parsed and its first popup (title, question, age keypad, OK button) built,
// then closed by goto=game: what the start of the consent flow costs in one frame.
void BM_Popup_ParseAndShowFirst(benchmark::State& state) {
    PopupBed bed;
    for (auto _ : state) {
        auto ctrl = bed.start();
        ctrl->parseCmdList(" goto=game;");
    }
}
BENCHMARK(BM_Popup_ParseAndShowFirst)->Unit(benchmark::kMillisecond);

// One popup replaced by another (the old one disposed, the new one built): what a tap on a
// button that moves on costs. The two popups alternate.
void BM_Popup_Switch(benchmark::State& state) {
    PopupBed bed;
    auto ctrl = bed.start();
    bool consent = false;
    for (auto _ : state) {
        consent = !consent;
        ctrl->gotoPopup(consent ? "p_consent" : "p_teen_gate");
    }
}
BENCHMARK(BM_Popup_Switch)->Unit(benchmark::kMillisecond);

// A frame of the gate popup: the runtime's tick with the per-frame pass running the waiting
// element's conditions.
void BM_Popup_GateFrame(benchmark::State& state) {
    PopupBed bed;
    auto ctrl = bed.start();
    ctrl->gotoPopup("p_teen_gate");
    for (auto _ : state) {
        bed.h.advanceFrames(1);
    }
}
BENCHMARK(BM_Popup_GateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tov
