#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace tov {

class Sprite;
class Stage;

// The drawn full-screen test ad of the simulated networks: a coloured panel over the whole stage
// with a close button in its top-right corner. A tap on the button closes the ad; a tap anywhere
// else on it counts as a click on the ad.
class SimulatedAdScreen {
public:
    static constexpr const char* kName = "simulatedAd";
    static constexpr const char* kCloseButtonName = "closeBtn";
    static constexpr double kCloseButtonRadius = 34;

    SimulatedAdScreen(std::shared_ptr<Stage> stage, std::uint32_t color, std::function<void()> onClose,
                      std::function<void()> onClick);
    ~SimulatedAdScreen();
    SimulatedAdScreen(const SimulatedAdScreen&) = delete;
    SimulatedAdScreen& operator=(const SimulatedAdScreen&) = delete;

    // Puts the ad on top of the stage (again).
    void show();
    void remove();
    bool shown() const;
    // Where the close button's centre is, in stage coordinates.
    double closeButtonX() const;
    double closeButtonY() const;

private:
    std::weak_ptr<Stage> _stage;
    std::shared_ptr<Sprite> _panel;
};

}  // namespace tov
