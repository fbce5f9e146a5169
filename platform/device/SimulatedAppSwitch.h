#pragma once
#include <functional>
#include <vector>

#include "platform/device/DeferredCalls.h"

namespace tov {

// The trips out of the app that simulated networks cause (a click that opens the store, a
// full-screen ad on top of the app): the host's deactivate, later its activate. One per app,
// shared by the simulators.
class SimulatedAppSwitch {
public:
    using Hook = std::function<void()>;

    SimulatedAppSwitch(Hook deactivate, Hook activate, double awayMs = 3000)
        : _deactivate(std::move(deactivate)), _activate(std::move(activate)), _awayMs(awayMs) {}

    bool away() const { return _away; }
    double awayMs() const { return _awayMs; }
    void setAwayMs(double ms) { _awayMs = ms; }

    // Deactivates the app unless it is away already.
    void leave();
    // Activates the app if it is away, then runs what waited for the return.
    void comeBack();
    // Leaves now and comes back after awayMs (or at an earlier comeBack); onReturn runs after the
    // activation. While away already, only onReturn is queued.
    void visit(Hook onReturn = {});

private:
    Hook _deactivate;
    Hook _activate;
    double _awayMs;
    bool _away = false;
    std::vector<Hook> _onReturn;
    DeferredCalls _deferred;
};

}  // namespace tov
