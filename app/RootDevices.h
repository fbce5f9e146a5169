#pragma once
#include <memory>

#include "app/RootScene.h"

namespace tov {

class Runtime;
class SimulatedAppSwitch;

// The ad networks and the rating service a run's root scene talks to: the desktop's (none of
// them supported) or, for a demo, the simulated ones, drawn on the stage, whose ads close by
// themselves after a few seconds and whose trips out of the app go through the runtime.
class RootDevices {
public:
    RootDevices(Runtime& runtime, bool simulated);
    ~RootDevices();
    RootDevices(const RootDevices&) = delete;
    RootDevices& operator=(const RootDevices&) = delete;

    const RootScene::Services& services() const { return _services; }

private:
    std::shared_ptr<SimulatedAppSwitch> _appSwitch;
    RootScene::Services _services;
};

}  // namespace tov
