/*
 * Sets up a rating service once, at construction, and then passes the game's requests on to it.
 * The constructor picks the texts, hands them over with the prompting rules, and starts counting
 * launches, in that order. A flag set only when the service is supported guards the later calls,
 * so on other platforms they do nothing. The service keeps the counts and decides whether the
 * conditions are met; this class only reports launches and events to it.
 */
#include "ads/RateBoxExample.h"

#include "localization/LetterCase.h"
#include "localization/LocalizationDictionary.h"
#include "platform/core/Log.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Runtime.h"

namespace tov {
namespace {

using Notification = RatingService::Notification;
using Store = RatingService::Store;

void log(const std::string& line) {
    Log::write("[RateBox] " + line);
}

}  // namespace

RateBoxExample* RateBoxExample::ins = nullptr;

RateBoxExample::RateBoxExample(std::shared_ptr<RatingService> service, const LocalizationDictionary* table,
                               const std::string& languageCode)
    : RateBoxExample(std::move(service), table, languageCode, Settings()) {}

RateBoxExample::RateBoxExample(std::shared_ptr<RatingService> service, const LocalizationDictionary* table,
                               const std::string& languageCode, Settings settings)
    : _service(std::move(service)) {
    // Returning here leaves _ready false, no listeners added and ins untouched, so the destructor
    // has nothing to undo.
    if (!_service || !_service->isSupported()) {
        log("RateBox is not supported on this platform (not android or ios!)");
        return;
    }
    _ready = true;
    // The texts must be chosen before configure(), which reads them from the public members and
    // not from settings.
    takeTexts(table, languageCode, settings);
    configure(settings);
    listen();
    ins = this;
}

RateBoxExample::~RateBoxExample() {
    // A newer prompt may have taken over ins, so it is cleared only when it still points here.
    if (ins == this) ins = nullptr;
    if (!ready()) return;
    _service->removeListener(_serviceListener);
    // The application object is reached only through a current runtime, which may have ended
    // before this prompt; the service listener does not depend on it and is removed either way.
    if (Runtime::hasCurrent()) {
        NativeApplication::instance().removeEventListener(Event::ACTIVATE, _activateListener);
        NativeApplication::instance().removeEventListener(Event::DEACTIVATE, _deactivateListener);
    }
}

void RateBoxExample::takeTexts(const LocalizationDictionary* table, const std::string& languageCode,
                               const Settings& settings) {
    // Without a table the default comes back exactly as written. With one, a missing or empty
    // entry also falls back to the default, but the result still goes through the letter-case rule
    // for the language, as a translated text does.
    auto text = [&](const char* key, const std::string& fallback) {
        if (!table) return fallback;
        auto found = table->getTxt(key);
        const std::string& chosen = found && !found->empty() ? *found : fallback;
        return LetterCase::apply(chosen, LetterCase::CASE_UP_FIRST, languageCode);
    };
    Title = text("IDS_TR_RATE_US", settings.titleLabel);
    Message = text("IDS_TR_RATE_AND_COMMENT", settings.messageCustom);
    LabelRate = text("IDS_TR_RATE_NOW", settings.labelRateNow);
    AskMeLater = text("IDS_TR_NOT_NOW", settings.askMeLater);
    NeverAskAgain = text("IDS_TR_DO_NOT_ASK_AGAIN", settings.neverAskAgain);
}

void RateBoxExample::configure(const Settings& settings) {
    const Store store = _service->installerStore();
    // Other counts as Android here; a store not named in this test gets the iOS implementation.
    const bool android = store == Store::Amazon || store == Store::GooglePlay || store == Store::Other;
    _service->setApplicationId(settings.appId.value_or(""), android ? RatingService::Implementation::Android
                                                                    : RatingService::Implementation::IOS);
    // Automatic prompting starts off, so the game chooses the moment; setAutoPrompt() can turn it
    // on later.
    _service->setAutoPrompt(false);
    _service->fetchApplicationId();
    _service->setLaunchesUntilPrompt(settings.numberBeforeRating);
    _service->setDaysUntilPrompt(settings.numberDayBeforeRating);
    _service->setDaysBeforeReminding(settings.numberDayBeforeRatingAskAgain);
    _service->setSignificantEventsUntilPrompt(settings.numberTimeAfterTriggerEvent);
    _service->setDialogMessage(Message);
    _service->setDialogTitle(Title);
    _service->setRateLabel(LabelRate);
    _service->setLaterLabel(AskMeLater);
    _service->setNeverLabel(NeverAskAgain);
}

// The start counts as a launch here; afterwards each return from the background does. An
// activation without a trip away (a host's first focus) is not a launch of its own.
void RateBoxExample::listen() {
    _service->applicationLaunched();
    if (Runtime::hasCurrent()) {
        auto& app = NativeApplication::instance();
        // _away pairs the two events. An ACTIVATE with no DEACTIVATE before it is ignored, and two
        // DEACTIVATEs followed by one ACTIVATE add one launch, not two.
        _deactivateListener = app.addEventListener(Event::DEACTIVATE, [this](Event&) { _away = true; });
        _activateListener = app.addEventListener(Event::ACTIVATE, [this](Event&) {
            if (!_away) return;
            _away = false;
            _service->applicationLaunched();
        });
    }
    // The listener captures nothing and only logs; the user's choice changes no state in this
    // class.
    _serviceListener = _service->addListener([](Notification n) {
        switch (n) {
            case Notification::RateChosen:
                log("User did rate!");
                break;
            case Notification::LaterChosen:
                log("user declined to rate.");
                break;
            case Notification::NeverChosen:
                log("user will never rate!");
                break;
            case Notification::DialogDisplayed:
                log("Prompt is showing");
                break;
        }
    });
}

void RateBoxExample::setAutoPrompt(bool useAutoPrompt) {
    if (ready()) _service->setAutoPrompt(useAutoPrompt);
}

bool RateBoxExample::areRatingConditionsMet() const {
    return ready() && _service->haveRatingConditionsBeenMet();
}

void RateBoxExample::incrementEventCounter() {
    if (!ready()) return;
    _service->userDidSignificantEvent();
    log("incremented event count.");
}

void RateBoxExample::showRatingDialog() {
    if (!ready()) return;
    log("Showing dialog...");
    // The store's own in-app review is preferred; the configured dialog with its three labels is
    // shown only where that is not available. The prompting conditions are not checked here, so
    // callers ask areRatingConditionsMet() first if they want them to count.
    if (_service->isInAppReviewAvailable())
        _service->requestInAppReview();
    else
        _service->showRateDialog();
}

void RateBoxExample::ratingToStore() {
    if (ready()) _service->openRatingPage();
}

void RateBoxExample::resetRateBox() {
    if (!ready()) return;
    _service->reset();
    log("Reset.");
}

}  // namespace tov
