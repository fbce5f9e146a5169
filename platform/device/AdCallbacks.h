#pragma once
#include <functional>

namespace tov {

// What an interstitial or a banner view reports.
struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(int errorCode)> error;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

}  // namespace tov
