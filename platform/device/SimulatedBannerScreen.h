#pragma once
#include <memory>

namespace tov {

class Sprite;
class Stage;

// The drawn banner of the simulated ad network: a band the banner's size across the top or the
// bottom of the stage, with an "Ad" badge, so a screenshot shows where the network's banner lies
// over the wrapper's backdrop. It takes no input.
class SimulatedBannerScreen {
public:
    static constexpr const char* kName = "simulatedBanner";

    // Sizes in device pixels; the device's screen height gives the stage scale.
    SimulatedBannerScreen(std::shared_ptr<Stage> stage, int widthPx, int heightPx, bool top);
    ~SimulatedBannerScreen();
    SimulatedBannerScreen(const SimulatedBannerScreen&) = delete;
    SimulatedBannerScreen& operator=(const SimulatedBannerScreen&) = delete;

    void show();
    void remove();

private:
    std::weak_ptr<Stage> _stage;
    std::shared_ptr<Sprite> _band;
};

}  // namespace tov
