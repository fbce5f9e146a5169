#pragma once
#include <functional>
#include <string>

namespace tov {

// The one way the game opens a store page or a web address: the more-games rows, the banner
// thumbnails and any button that leads out of the game pass through here. For stores for
// children (KidsStore) a grown-up must first pass the parental gate, which the run supplies;
// the address opens only after a passed gate, and never while no gate is installed. Otherwise
// it opens at once. Addresses are opened through UrlOpener, which refuses unsafe ones.
class StoreLink {
public:
    // Shows the gate; calls passed(true) once a grown-up answered, passed(false) when it was
    // failed or closed. It may answer later (the gate is on screen meanwhile).
    using Gate = std::function<void(std::function<void(bool passed)> answered)>;

    // Opens url now or after the gate. False when it was refused or not opened at once.
    static bool open(const std::string& url);

    static void setGate(Gate gate);
    static bool hasGate();
};

}  // namespace tov
