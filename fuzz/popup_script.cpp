// Feeds arbitrary text to the popup interpreter: as a whole script, as a command text, and
// through a few frames and presses of whatever popup it shows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "privacy/CtrlEU.h"
#include "tests/privacy/PopupFakes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        tov::Log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    tov::testing::FakeHost host;
    auto stage = std::make_shared<tov::testing::FakeStage>();
    tov::CtrlEU ctrl(host, stage);
    ctrl.parse(text);
    stage->frames(3);
    // Presses may replace the popup; take a few of the elements made so far.
    const auto made = stage->made;
    for (std::size_t i = 0; i < std::min<std::size_t>(made.size(), 8); ++i) made[i]->press();
    ctrl.pressBtnMainConsent();
    stage->frames(1);
    ctrl.parseCmdList(text);
    ctrl.parseCmd(text);

    const auto names = ctrl.registeredNames();
    // The container stays registered whatever the script did.
    if (std::find(names.begin(), names.end(), "this") == names.end()) __builtin_trap();
    // The per-frame pass only runs while a popup is up.
    if (ctrl.isFramePassRunning() != static_cast<bool>(stage->tick)) __builtin_trap();
    if (ctrl.isFramePassRunning() && !stage->coverShown) __builtin_trap();
    return 0;
}
