#include "platform/device/SimulatedAppSwitch.h"

namespace tov {

void SimulatedAppSwitch::leave() {
    if (_away) return;
    _away = true;
    if (_deactivate) _deactivate();
}

void SimulatedAppSwitch::comeBack() {
    if (!_away) return;
    _away = false;
    _deferred.cancelAll();  // a return scheduled by visit() must not end a later trip
    if (_activate) _activate();
    auto waiting = std::move(_onReturn);
    _onReturn.clear();
    for (auto& hook : waiting) hook();
}

void SimulatedAppSwitch::visit(Hook onReturn) {
    if (onReturn) _onReturn.push_back(std::move(onReturn));
    if (_away) return;
    leave();
    _deferred.after(_awayMs, [this] { comeBack(); });
}

}  // namespace tov
