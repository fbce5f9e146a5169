#pragma once
#include <functional>
#include <string>
#include <vector>

#include "stages/SceneRegistry.h"

namespace tov {

class Harness;
class KelParentsTask;
class MoreGamesDemo;

// Plays the more-games demo headless: waits for the panel and a row still loading its icon
// (moregames-loading.png; not when the icons are cached already), for every icon
// (moregames-top.png), scrolls to the last game (moregames-scrolled.png), taps a game (with
// stores for children the parental gate comes up, moregames-gate.png, and is then passed) and
// closes the panel, showing the carousel banner (banner-carousel.png); then the banner is built
// again as the version-1 strip (banner-strip.png). Store addresses are recorded, not opened. It
// passes when every step happened as it should.
class MoreGamesBot {
public:
    MoreGamesBot(Harness& harness, MoreGamesDemo& demo, std::string screenshots);
    SceneBotResult play();

private:
    // One frame, after the answers on their way and the images being decoded are in.
    void frame();
    bool runUntil(const std::function<bool()>& done, int maxFrames);
    void shot(const std::string& name);
    bool scrollToEnd();
    bool tapGame();
    // The parental gate on top of the stage, or null.
    KelParentsTask* shownGate() const;
    void passGate(KelParentsTask& gate);
    bool close();
    bool carouselShown();
    bool stripShown();

    Harness& _h;
    MoreGamesDemo& _demo;
    std::string _folder;
    bool _shotsWritten = true;
    std::vector<std::string> _opened;
};

}  // namespace tov
