#pragma once
#include <optional>
#include <string>

#include "platform/core/Sprite.h"
#include "privacy/GuardedSingleton.h"

namespace tov {

class DisplayObjectContainer;

// Settles the consent question at start-up: asks for the advertising identifier, starts the
// consent controller on the next frame, and at the end of every consent flow derives the
// flags the ad and promotion code read, reports the answers when due and dispatches
// CONSENT_ACQUIRE. The root scene adds the instance to itself; its child "bar_content" is
// the preloader's bar, hidden while the server's popups are up.
class BootUp : public Sprite, public GuardedSingleton<BootUp> {
public:
    static constexpr const char* CONSENT_ACQUIRE = "CONSENT_ACQUIRE";
    static constexpr int STAGE_WIDTH = 1280;
    static constexpr int STAGE_HEIGHT = 768;

    BootUp();
    ~BootUp() override;

    bool isInit() const { return _isInit; }
    bool isIBA() const { return _isIBA; }
    bool isCoppa() const;
    bool isCoppaEU() const;
    std::string getContentRating() const;
    const std::optional<std::string>& advertiserId() const { return _advertiserId; }
    // Adds a new settings button holder to clip.
    void addConfigBtn(DisplayObjectContainer& clip);

private:
    void onIdReceived();
    void setUpConsent();
    void hideLoadingBar();
    void formsClosed();
    DisplayObject* loadingBar() const;

    bool _isInit = false;
    bool _isIBA = true;
    std::optional<std::string> _advertiserId;
    bool _firstFormsClosed = true;
    int _formsClosedCount = 0;
    ListenerId _idListener = 0;
    ListenerId _tick = 0;
};

}  // namespace tov
