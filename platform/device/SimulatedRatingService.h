#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/device/DeferredCalls.h"
#include "platform/device/Listeners.h"
#include "platform/device/RatingService.h"
#include "platform/device/SimulatedAppSwitch.h"

namespace tov {

class SimulatedRatingDialog;
class Stage;

// A rating service for tests and the demo, with the usual prompting rules: the dialog is due once
// the app has been launched and the significant events counted often enough, the waiting period
// (in simulated days) is over, the player has neither rated nor refused for good, and a "later"
// is old enough. Its dialog is answered by a scripted player or by choose(); choosing to rate
// opens the store page, which takes the app away and back.
class SimulatedRatingService : public RatingService {
public:
    enum class Choice { Rate, Later, Never };
    struct DialogTexts {
        std::string title;
        std::string message;
        std::string rate;
        std::string later;
        std::string never;
    };

    explicit SimulatedRatingService(std::shared_ptr<SimulatedAppSwitch> appSwitch = nullptr,
                                    std::string platformApplicationId = "air.com.tovaleen.game");
    ~SimulatedRatingService() override;

    bool isSupported() const override { return _supported; }
    Store installerStore() const override { return _store; }
    void setApplicationId(const std::string& id, Implementation implementation) override;
    void setAutoPrompt(bool on) override { _autoPrompt = on; }
    void fetchApplicationId() override { _applicationId = _platformApplicationId; }
    std::string applicationId() const override { return _applicationId; }
    void setLaunchesUntilPrompt(int launches) override { _launchesUntilPrompt = launches; }
    void setDaysUntilPrompt(int days) override { _daysUntilPrompt = days; }
    void setDaysBeforeReminding(int days) override { _daysBeforeReminding = days; }
    void setSignificantEventsUntilPrompt(int events) override { _eventsUntilPrompt = events; }
    void setDialogMessage(const std::string& text) override { _texts.message = text; }
    void setDialogTitle(const std::string& text) override { _texts.title = text; }
    void setRateLabel(const std::string& text) override { _texts.rate = text; }
    void setLaterLabel(const std::string& text) override { _texts.later = text; }
    void setNeverLabel(const std::string& text) override { _texts.never = text; }
    bool haveRatingConditionsBeenMet() const override;
    void userDidSignificantEvent() override;
    void applicationLaunched() override;
    bool isInAppReviewAvailable() const override { return _inAppReview; }
    void requestInAppReview() override;
    void showRateDialog() override;
    void openRatingPage() override;
    void reset() override;
    int addListener(Listener listener) override { return _listeners.add(std::move(listener)); }
    void removeListener(int handle) override { _listeners.remove(handle); }

    void setSupported(bool supported) { _supported = supported; }
    void setInstallerStore(Store store) { _store = store; }
    void setInAppReviewAvailable(bool available) { _inAppReview = available; }
    // The simulated player answers each shown dialog after delayMs; without a choice the dialog
    // stays up until choose().
    void setDialogChoice(std::optional<Choice> choice, double delayMs = 1000);
    // Answers the dialog on screen; false when none is.
    bool choose(Choice choice);
    void passDays(int days) { _day += days; }
    // With a stage, the rate dialog is drawn on it and a tap on a choice answers it.
    void setStage(std::shared_ptr<Stage> stage) { _stage = std::move(stage); }

    int launches() const { return _launches; }
    int significantEvents() const { return _events; }
    bool autoPrompt() const { return _autoPrompt; }
    std::optional<Implementation> implementation() const { return _implementation; }
    const DialogTexts& dialogTexts() const { return _texts; }
    bool dialogOpen() const { return _dialogOpen; }
    int dialogsShown() const { return _dialogsShown; }
    int inAppReviewsRequested() const { return _inAppReviews; }
    int ratingPagesOpened() const { return _ratingPages; }
    bool rated() const { return _rated; }
    bool declined() const { return _declined; }

private:
    void notify(Notification notification);
    void promptIfDue();

    std::shared_ptr<SimulatedAppSwitch> _appSwitch;
    std::string _platformApplicationId;
    bool _supported = true;
    Store _store = Store::GooglePlay;
    bool _inAppReview = false;
    bool _autoPrompt = false;
    std::string _applicationId;
    std::optional<Implementation> _implementation;
    int _launchesUntilPrompt = 3;
    int _daysUntilPrompt = -1;
    int _daysBeforeReminding = 1;
    int _eventsUntilPrompt = 0;
    DialogTexts _texts;
    std::optional<Choice> _scriptedChoice;
    double _choiceDelayMs = 1000;

    int _day = 0;
    std::optional<int> _firstLaunchDay;
    std::optional<int> _laterDay;
    int _launches = 0;
    int _events = 0;
    bool _rated = false;
    bool _declined = false;
    bool _dialogOpen = false;
    int _dialogsShown = 0;
    int _inAppReviews = 0;
    int _ratingPages = 0;

    std::weak_ptr<Stage> _stage;
    std::unique_ptr<SimulatedRatingDialog> _dialog;
    Listeners<Notification> _listeners;
    DeferredCalls _deferred;
};

}  // namespace tov
