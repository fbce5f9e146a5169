#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/device/RatingService.h"

namespace tov {

class LocalizationDictionary;

// The store rating prompt: configures the platform's rating service with the game's texts and
// prompting rules, tells it of every launch (the start and each return from the background),
// and offers the calls with which the root scene decides whether to prompt. Without a rating
// service it logs once and every call does nothing. Every log line starts with "[RateBox] ".
class RateBoxExample {
public:
    struct Settings {
        std::optional<std::string> appId;
        std::string titleLabel = "RATE US";
        std::string messageCustom = "Rate and/or Comment this game if you like it!";
        std::string labelRateNow = "Rate Now";
        std::string askMeLater = "Not Now";
        std::string neverAskAgain = "Don't ask again";
        int numberBeforeRating = 2;
        int numberTimeAfterTriggerEvent = 1;
        int numberDayBeforeRating = -1;
        int numberDayBeforeRatingAskAgain = 1;
    };

    // table is the game's string table (null: the defaults as given); the service and the table
    // must outlive the prompt.
    RateBoxExample(std::shared_ptr<RatingService> service, const LocalizationDictionary* table,
                   const std::string& languageCode);
    RateBoxExample(std::shared_ptr<RatingService> service, const LocalizationDictionary* table,
                   const std::string& languageCode, Settings settings);
    ~RateBoxExample();
    RateBoxExample(const RateBoxExample&) = delete;
    RateBoxExample& operator=(const RateBoxExample&) = delete;

    // The last prompt made on a device with a rating service.
    static RateBoxExample* ins;

    std::string Title, Message, LabelRate, AskMeLater, NeverAskAgain;

    void setAutoPrompt(bool useAutoPrompt = true);
    bool areRatingConditionsMet() const;
    void incrementEventCounter();
    void showRatingDialog();
    void ratingToStore();
    bool didRateCurrentVersion() const { return false; }
    void resetRateBox();
    void enableInlineStoreView() {}

private:
    void takeTexts(const LocalizationDictionary* table, const std::string& languageCode,
                   const Settings& settings);
    void configure(const Settings& settings);
    void listen();
    bool ready() const { return _service && _ready; }

    std::shared_ptr<RatingService> _service;
    bool _ready = false;
    bool _away = false;
    int _serviceListener = 0;
    EventDispatcher::ListenerId _activateListener = 0;
    EventDispatcher::ListenerId _deactivateListener = 0;
};

}  // namespace tov
