#pragma once

namespace tov {

// The stores-for-children setting, read from here by everything it changes. It is on in a build
// made with TOV_KIDS_STORE and for a run started with --kids-store; off otherwise. When on, a
// player the consent server could not ask is treated as a child.
class KidsStore {
public:
    static bool on();
    // Turns it on or off for this run (the option; tests).
    static void set(bool on);
    // Back to the build's setting.
    static void reset();
};

}  // namespace tov
