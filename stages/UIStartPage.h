#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

class EventDispatcher;
class GameRoot;

// The start page (symbol UIStartPage, on the root's "start" screen): the title titleMc, the
// mother girlMc, the play button playBtn and the more-games button moreBtn. Each time it is put
// on the stage the title drops in, the mother walks in and the more-games button rolls in.
// Play acts once per visit: a click, then one interstitial (sound off and the root's full-screen
// wait flag on while it shows), then the stage map opens the first stage.
class UIStartPage : public MovieClip {
public:
    static constexpr const char* kLinkage = "UIStartPage";
    // Where the entrance starts each part from.
    static constexpr double kTitleFromY = -430;
    static constexpr double kMoreFromX = 1760;
    static constexpr double kGirlFromX = -1560;

    explicit UIStartPage(const LinkedSymbol& symbol);
    ~UIStartPage() override;

    // The play button's action (its pointer-down).
    void play();
    bool played() const { return _played; }
    // Whether the page waits for an interstitial to end.
    bool waitingForAd() const { return _adEvents != nullptr; }

private:
    GameRoot* root();
    void enter();
    void next();
    void stopListening();

    struct Drawn {
        double titleY = 0;
        double moreX = 0;
        double girlX = 0;
        bool taken = false;
    } _drawn;
    bool _played = false;
    EventDispatcher* _adEvents = nullptr;  // the ad wrapper's, while the page waits for its ad
    ListenerId _dismissed = 0;
    ListenerId _failed = 0;
};

}  // namespace tov
