/*
 * Gives an element its script properties and turns a pointer press into a command text passed to
 * the interpreter. onPress and onEf are stored for later, while onStart goes straight through.
 */
#include "privacy/KelEf.h"

#include "platform/core/MouseEvent.h"
#include "privacy/CtrlEU.h"
#include "privacy/DisplayScript.h"

namespace tov {

KelEf::KelEf() {
    DisplayScript::bindDisplay(*this, *this);
    bindBool(
        "clicked", [this] { return clicked; }, [this](bool v) { clicked = v; });
    bindText("onPress", nullptr, [this](const std::string& v) { _onPress = v; });
    bindText(
        "onEf", [this] { return _onEf; }, [this](const std::string& v) { _onEf = v; });
    bindText("onStart", nullptr, [](const std::string& v) { runCommands(v); });
    _pressListener = addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { onPressed(); });
}

void KelEf::onPressed() {
    // Set before the commands run, so they can already read it as true.
    clicked = true;
    // The commands may replace the popup, this element included.
    const std::string commands = _onPress;
    if (!commands.empty()) runCommands(commands);
}

void KelEf::dispose() {
    if (_pressListener) removeEventListener(MouseEvent::MOUSE_DOWN, _pressListener);
    // Clearing the id makes a repeated dispose skip the removal.
    _pressListener = 0;
}

std::shared_ptr<IScriptObject> KelEf::namedChild(std::string_view name) {
    return DisplayScript::childOf(*this, name);
}

void KelEf::runCommands(const std::string& commands) {
    // Without an interpreter the commands are dropped.
    if (CtrlEU::INS) CtrlEU::INS->parseCmdList(commands);
}

}  // namespace tov
