/*
 * Counts launches, events and simulated days, and decides from them when the rate dialog is due.
 * showRateDialog() opens it, and the answer from a tap, the scripted player or a direct call ends
 * in choose(), which records the outcome and closes it. Notifications and the visit to the store
 * page go through the deferred calls, so listeners don't run inside the call that caused them.
 */
#include "platform/device/SimulatedRatingService.h"

#include "platform/device/SimulatedRatingDialog.h"

namespace tov {

SimulatedRatingService::SimulatedRatingService(std::shared_ptr<SimulatedAppSwitch> appSwitch,
                                               std::string platformApplicationId)
    : _appSwitch(std::move(appSwitch)), _platformApplicationId(std::move(platformApplicationId)) {}

SimulatedRatingService::~SimulatedRatingService() = default;

void SimulatedRatingService::setApplicationId(const std::string& id, Implementation implementation) {
    _applicationId = id;
    _implementation = implementation;
}

void SimulatedRatingService::notify(Notification notification) {
    _deferred.after(0, [this, notification] { _listeners.notify(notification); });
}

bool SimulatedRatingService::haveRatingConditionsBeenMet() const {
    if (_rated || _declined) return false;
    if (_launches < _launchesUntilPrompt || _events < _eventsUntilPrompt) return false;
    // Before the first launch is recorded, no days count as passed.
    int sinceFirst = _firstLaunchDay ? _day - *_firstLaunchDay : 0;
    // A negative setting, the default, switches this waiting period off.
    if (_daysUntilPrompt >= 0 && sinceFirst < _daysUntilPrompt) return false;
    // With a reminder wait of 1, "later" on day 4 blocks the prompt on day 4 and allows it again
    // on day 5.
    return !_laterDay || _day - *_laterDay >= _daysBeforeReminding;
}

void SimulatedRatingService::promptIfDue() {
    if (_autoPrompt && !_dialogOpen && haveRatingConditionsBeenMet()) showRateDialog();
}

void SimulatedRatingService::userDidSignificantEvent() {
    ++_events;
    promptIfDue();
}

void SimulatedRatingService::applicationLaunched() {
    ++_launches;
    // Set once, so later launches don't restart the waiting period; reset() clears it.
    if (!_firstLaunchDay) _firstLaunchDay = _day;
    promptIfDue();
}

void SimulatedRatingService::requestInAppReview() {
    if (_inAppReview) ++_inAppReviews;
}

void SimulatedRatingService::showRateDialog() {
    if (_dialogOpen) return;
    _dialogOpen = true;
    ++_dialogsShown;
    // Without a living stage the dialog still counts as open but isn't drawn; it can be answered
    // by script or through choose().
    if (auto stage = _stage.lock()) {
        SimulatedRatingDialog::Texts texts{
            _texts.title, _texts.message, {_texts.rate, _texts.later, _texts.never}};
        _dialog = std::make_unique<SimulatedRatingDialog>(stage, texts, [this](int index) {
            // Deferred because choose() destroys the dialog, whose click listener is still running
            // at this point.
            _deferred.after(0, [this, index] { choose(static_cast<Choice>(index)); });
        });
    }
    notify(Notification::DialogDisplayed);
    if (_scriptedChoice) {
        // The number identifies this showing. If dialog 1 is answered by hand and dialog 2 opens
        // before the delay ends, the script's answer for 1 finds 2 here and does nothing.
        int shown = _dialogsShown;
        _deferred.after(_choiceDelayMs, [this, shown, choice = *_scriptedChoice] {
            if (_dialogsShown == shown) choose(choice);
        });
    }
}

void SimulatedRatingService::openRatingPage() {
    ++_ratingPages;
    if (_appSwitch) _appSwitch->visit();
}

void SimulatedRatingService::reset() {
    // Clears the counts and the player's answers; the settings, the current day and an open dialog
    // stay as they are.
    _firstLaunchDay.reset();
    _laterDay.reset();
    _launches = 0;
    _events = 0;
    _rated = false;
    _declined = false;
}

void SimulatedRatingService::setDialogChoice(std::optional<Choice> choice, double delayMs) {
    _scriptedChoice = choice;
    _choiceDelayMs = delayMs;
}

bool SimulatedRatingService::choose(Choice choice) {
    if (!_dialogOpen) return false;
    // Cleared first, so a second answer to the same showing returns false.
    _dialogOpen = false;
    _dialog.reset();
    switch (choice) {
        case Choice::Rate:
            _rated = true;
            notify(Notification::RateChosen);
            _deferred.after(0, [this] { openRatingPage(); });
            break;
        case Choice::Later:
            _laterDay = _day;
            notify(Notification::LaterChosen);
            break;
        case Choice::Never:
            _declined = true;
            notify(Notification::NeverChosen);
            break;
    }
    return true;
}

}  // namespace tov
