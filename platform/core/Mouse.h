#pragma once

namespace tov {

// The system pointer's visibility; the host shows or hides the cursor accordingly.
class Mouse {
public:
    static void hide() { hidden() = true; }
    static void show() { hidden() = false; }
    static bool isHidden() { return hidden(); }

private:
    static bool& hidden() {
        static bool h = false;
        return h;
    }
};

}  // namespace tov
