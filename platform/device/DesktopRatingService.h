/*
 * Implements the rating interface with fixed answers: setters discard their arguments, queries
 * return constants and requests do nothing. The class holds no state, so calls may come in any
 * order and reset() has nothing to restore.
 */
#pragma once
#include "platform/device/RatingService.h"

namespace tov {

// The desktop has no rating service: not supported, conditions never met, nothing shown.
class DesktopRatingService : public RatingService {
public:
    bool isSupported() const override { return false; }
    Store installerStore() const override { return Store::Unknown; }
    void setApplicationId(const std::string&, Implementation) override {}
    void setAutoPrompt(bool) override {}
    void fetchApplicationId() override {}
    // Stays empty even after setApplicationId(), which stores nothing.
    std::string applicationId() const override { return ""; }
    void setLaunchesUntilPrompt(int) override {}
    void setDaysUntilPrompt(int) override {}
    void setDaysBeforeReminding(int) override {}
    void setSignificantEventsUntilPrompt(int) override {}
    void setDialogMessage(const std::string&) override {}
    void setDialogTitle(const std::string&) override {}
    void setRateLabel(const std::string&) override {}
    void setLaterLabel(const std::string&) override {}
    void setNeverLabel(const std::string&) override {}
    bool haveRatingConditionsBeenMet() const override { return false; }
    void userDidSignificantEvent() override {}
    void applicationLaunched() override {}
    bool isInAppReviewAvailable() const override { return false; }
    void requestInAppReview() override {}
    void showRateDialog() override {}
    void openRatingPage() override {}
    void reset() override {}
    // The listener is dropped at once and never called. Every registration gets the same 0, so the
    // handle identifies nothing and removeListener() can ignore it.
    int addListener(Listener) override { return 0; }
    void removeListener(int) override {}
};

}  // namespace tov
