#pragma once
#include <functional>
#include <string>

namespace tov {

// The platform's rating-dialog package: launch and event counters with prompting rules, a rate
// dialog with three choices, the store's in-app review and its rating page. The service keeps its
// counters and the player's choices itself. Notifications run on the main thread, never inside
// the call that caused them.
class RatingService {
public:
    // The store that installed the app; Unknown when the service cannot name it.
    enum class Store { Unknown, Amazon, GooglePlay, AppStore, Other };
    enum class Implementation { Android, IOS };
    enum class Notification { RateChosen, LaterChosen, NeverChosen, DialogDisplayed };
    using Listener = std::function<void(Notification)>;

    virtual ~RatingService() = default;

    virtual bool isSupported() const = 0;
    virtual Store installerStore() const = 0;
    virtual void setApplicationId(const std::string& id, Implementation implementation) = 0;
    virtual void setAutoPrompt(bool on) = 0;
    // Takes the application id from the platform's own facts about the app.
    virtual void fetchApplicationId() = 0;
    virtual std::string applicationId() const = 0;

    virtual void setLaunchesUntilPrompt(int launches) = 0;
    // -1: no waiting period.
    virtual void setDaysUntilPrompt(int days) = 0;
    virtual void setDaysBeforeReminding(int days) = 0;
    virtual void setSignificantEventsUntilPrompt(int events) = 0;

    virtual void setDialogMessage(const std::string& text) = 0;
    virtual void setDialogTitle(const std::string& text) = 0;
    virtual void setRateLabel(const std::string& text) = 0;
    virtual void setLaterLabel(const std::string& text) = 0;
    virtual void setNeverLabel(const std::string& text) = 0;

    virtual bool haveRatingConditionsBeenMet() const = 0;
    virtual void userDidSignificantEvent() = 0;
    virtual void applicationLaunched() = 0;

    virtual bool isInAppReviewAvailable() const = 0;
    virtual void requestInAppReview() = 0;
    virtual void showRateDialog() = 0;
    virtual void openRatingPage() = 0;
    // Forgets the counters and the player's choices.
    virtual void reset() = 0;

    virtual int addListener(Listener listener) = 0;
    virtual void removeListener(int handle) = 0;
};

}  // namespace tov
