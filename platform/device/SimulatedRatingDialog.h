#pragma once
#include <functional>
#include <memory>
#include <string>

namespace tov {

class Sprite;
class Stage;

// The drawn rate dialog of the simulated rating service: a system-looking card over a dimmed
// stage with the title, the message and the three choices it was given, in the order rate,
// later, never. A tap on a choice answers the dialog with its index (0, 1, 2).
class SimulatedRatingDialog {
public:
    static constexpr const char* kName = "simulatedRateDialog";

    struct Texts {
        std::string title;
        std::string message;
        std::string choices[3];
    };

    SimulatedRatingDialog(std::shared_ptr<Stage> stage, const Texts& texts,
                          std::function<void(int)> onChoice);
    ~SimulatedRatingDialog();
    SimulatedRatingDialog(const SimulatedRatingDialog&) = delete;
    SimulatedRatingDialog& operator=(const SimulatedRatingDialog&) = delete;

    bool shown() const;

private:
    std::shared_ptr<Sprite> _panel;
};

}  // namespace tov
