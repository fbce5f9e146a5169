#pragma once
#include <memory>
#include <string>
#include <vector>

#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/MovieClip.h"
#include "stages/GameRoot.h"
#include "stages/NextStageCard.h"

namespace tov {

// A root scene for opening one stage on its own (development, tests, the autoplay run): it
// gives exactly the root fields the stages read — the stage map transitionMc (a card that
// records the hand-over), the music toggle musicBtn (tap it to switch sound) and the string
// table LOC with its placement locTx — and shows the hosted stage under them.
class StandInRoot : public MovieClip, public GameRoot {
public:
    StandInRoot();
    ~StandInRoot() override;

    // Puts a stage scene under the root's own clips (replacing an earlier one).
    void host(std::shared_ptr<MovieClip> scene);
    const std::shared_ptr<MovieClip>& scene() const { return _scene; }

    StageTransition* transitionMc() override { return _card.get(); }
    std::shared_ptr<MovieClip> musicBtn() const override { return _music; }
    std::shared_ptr<MovieClip> bgMc() const override { return _bgMc; }
    // Stops the event and counts the request: the stand-in has no more-games panel.
    void btnLinkHandler(Event* event) override;
    int moreGamesRequests() const { return _moreGamesRequests; }
    // Puts a dress-up scene under the hosted stage (replacing an earlier one; null removes it).
    void setBgMc(std::shared_ptr<MovieClip> scene);
    Localization* LOC() override { return _loc.get(); }
    // The stand-in has no sound of its own, no ads and one screen: it records what it is asked.
    void activateSound(bool activate) override { _soundCalls.push_back(activate); }
    void setPreloaderActive(bool active) override { _preloaderActive = active; }
    StageInterstitial* interstitials() override { return _interstitials; }
    void gotoScreen(const std::string& label) override { _screens.push_back(label); }
    int chh() const override { return _chh; }
    void setChh(int page) override { _chh = page; }
    // Gives the pages an ad wrapper (tests); null takes it away.
    void setInterstitials(StageInterstitial* ads) { _interstitials = ads; }
    const std::vector<bool>& soundCalls() const { return _soundCalls; }
    bool preloaderActive() const { return _preloaderActive; }
    const std::vector<std::string>& screens() const { return _screens; }

    NextStageCard& card() { return *_card; }
    // Sends the toggle to frame 1 (music on) or 2.
    void setMusic(bool on);

private:
    std::shared_ptr<MovieClip> makeMusicToggle();

    std::unique_ptr<LocalizationGAMETITLE> _loc;
    std::shared_ptr<MovieClip> _scene;
    std::shared_ptr<MovieClip> _bgMc;
    int _moreGamesRequests = 0;
    std::vector<bool> _soundCalls;
    bool _preloaderActive = false;
    StageInterstitial* _interstitials = nullptr;
    std::vector<std::string> _screens;
    int _chh = 0;
    std::shared_ptr<MovieClip> _music;
    std::shared_ptr<NextStageCard> _card;
};

}  // namespace tov
