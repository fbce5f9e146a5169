#pragma once
#include <memory>
#include <string>

#include "localization/Localization.h"
#include "localization/LocalizationRoot.h"

namespace tov {

class DisplayObject;
class Event;
class MovieClip;
class StageInterstitial;
class StageTransition;

// The root scene's fields that screens and stage scenes reach by name, the string table LOC
// among them. The root scene is the outermost clip that implements this; clips find it from
// anywhere below with of().
class GameRoot : public LocalizationRoot {
public:
    // The stage map and curtain.
    virtual StageTransition* transitionMc() = 0;
    // The holder of the music toggle; its child "musicBtn" shows frame 1 while music is on.
    virtual std::shared_ptr<MovieClip> musicBtn() const = 0;
    // The dress-up scene (layer clips "g1" to "g8" and "g3n") on the dress-up and show screens,
    // or null where the root has none.
    virtual std::shared_ptr<MovieClip> bgMc() const = 0;
    // The more-games action on a more-games button's pointer-down: stops the event (null is
    // ignored), hides the ad banner and shows the more-games panel.
    virtual void btnLinkHandler(Event* event) = 0;
    // The game's sound switch: false stops every sound, true starts the music when the toggle
    // is on. Nothing on the preloader.
    virtual void activateSound(bool activate) = 0;
    // A full-screen wait (an interstitial) is on: the loss of focus it brings opens no resume
    // panel.
    virtual void setPreloaderActive(bool active) = 0;
    // The ad wrapper's interstitials, or null where the root has none.
    virtual StageInterstitial* interstitials() = 0;
    // Sends the root to a screen by its label ("start", "hairsalon", ...).
    virtual void gotoScreen(const std::string& label) = 0;
    // The page of the stage map in view: 0 tiles 1 and 2, 1 tiles 3 and 4, 2 tile 5.
    virtual int chh() const = 0;
    virtual void setChh(int page) = 0;
    // LOC's text placement: field, key, most lines, remembered for redraw, case mode.
    void locTx(const Localization::FieldPtr& tf, const std::string& key, int maxLine, bool redraw,
               const std::string& toCase);
    // True while the music toggle shows its frame 1.
    bool soundOn() const;

    // The outermost root among the object and its parents, or null.
    static GameRoot* of(DisplayObject& object);
};

}  // namespace tov
