#pragma once

namespace tov {

// The system pointer's visibility in the current run; the host shows or hides the cursor
// accordingly. With no runtime there is no pointer: hiding does nothing and it counts as shown.
class Mouse {
public:
    static void hide();
    static void show();
    static bool isHidden();
};

}  // namespace tov
