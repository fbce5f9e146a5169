#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Stage.h"

namespace tov {

class Sprite;

// The drawn full-screen test ad of the simulated networks: a coloured panel over the whole stage
// with a close button in its top-right corner. A tap on the button closes the ad; a tap anywhere
// else on it counts as a click on the ad.
class SimulatedAdScreen {
public:
    static constexpr const char* kName = "simulatedAd";
    static constexpr const char* kCloseButtonName = "closeBtn";
    static constexpr double kCloseButtonRadius = 34;
    // Where the close button's centre is, in stage coordinates: in the top-right corner.
    static constexpr double kCloseButtonX = Stage::kWidth - 24 - kCloseButtonRadius;
    static constexpr double kCloseButtonY = 24 + kCloseButtonRadius;

    SimulatedAdScreen(std::shared_ptr<Stage> stage, std::uint32_t color, std::function<void()> onClose,
                      std::function<void()> onClick);
    ~SimulatedAdScreen();
    SimulatedAdScreen(const SimulatedAdScreen&) = delete;
    SimulatedAdScreen& operator=(const SimulatedAdScreen&) = delete;

    // Puts the ad on top of the stage (again).
    void show();
    void remove();
    bool shown() const;
    // While the close button is hidden, taps on the ad do nothing.
    void setCloseButtonShown(bool shown);

private:
    std::weak_ptr<Stage> _stage;
    std::shared_ptr<Sprite> _panel;
    std::shared_ptr<Sprite> _closeButton;
    bool _closeShown = true;
};

}  // namespace tov
