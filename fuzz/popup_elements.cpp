// Feeds arbitrary text to the popup interpreter on the real display tree: the popups it shows
// are made of the real elements (texts with links, buttons, pictures, the scroller, the gate and
// the pickers), which then get frames and a tap on each of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Sprite.h"
#include "platform/host/Harness.h"
#include "privacy/CtrlEU.h"
#include "privacy/PopupStage.h"
#include "tests/privacy/PopupFakes.h"
#include "tests/privacy/SourceLibrary.h"

namespace {

// Real elements lay out text, so long inputs are cut to keep the runs quick; the interpreter
// alone takes whole inputs in the popup_script target.
constexpr std::size_t kMaxInput = 8192;
constexpr std::size_t kMaxTaps = 8;

void tapEach(tov::Harness& h, const tov::CtrlEU& ctrl) {
    std::size_t taps = 0;
    for (const std::string& name : ctrl.registeredNames()) {
        if (taps == kMaxTaps) break;
        // A tap may replace the popup; look each element up again.
        auto shown = std::dynamic_pointer_cast<tov::DisplayObject>(ctrl.element(name));
        if (!shown || name == "this") continue;
        const tov::Point p = h.centreOf(*shown);
        h.tap(p.x, p.y);
        ++taps;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        tov::Log::setEchoToStderr(false);
        // The popups' clips come from the symbol library, as in the game.
        if (!tov::testing::installSourceLibrary().empty()) __builtin_trap();
        return true;
    }();
    (void)ready;
    // One runtime per input: it also keeps the log lines of that input only.
    tov::Harness h;
    const std::string text(reinterpret_cast<const char*>(data), std::min(size, kMaxInput));

    auto root = std::make_shared<tov::Sprite>();
    auto stage = std::make_shared<tov::PopupStage>();
    h.stage().addChild(root);
    root->addChild(stage);
    stage->setPosition(640, 384);
    {
        tov::testing::FakeHost host;
        tov::CtrlEU ctrl(host, stage);
        ctrl.parse(text);
        h.advanceFrames(2);
        tapEach(h, ctrl);
        h.advanceFrames(1);
        ctrl.pressBtnMainConsent();
        h.advanceFrames(1);
        // While a popup is up the shade lies under it.
        if (ctrl.isFramePassRunning() && stage->cover->parent() != stage.get()) __builtin_trap();
        // Closing disposes the elements, which lets go of their handlers on the stage.
        ctrl.parseCmdList(" goto=game;");
        if (ctrl.isFramePassRunning() || stage->cover->parent()) __builtin_trap();
    }
    return 0;
}
