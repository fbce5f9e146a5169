#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "stages/SceneRegistry.h"

namespace tov {

class Harness;
class RootScene;

// The headless player of the whole game: it answers the consent popups as an adult would, waits
// through the preloader, presses play on the start page, taps the waiting tile of each stage map
// and lets every registered stage's own bot play its stage, printing each screen it reaches. On
// the show page (where the dress-up bot has saved and printed the picture) it presses replay, and
// the play ends back on the start page; the next play starts there. A play passes only when its
// hand-overs were the expected ones in order (a missing one is named on stderr). It stops at a
// screen whose stage is not registered (reported) or at a play that failed.
class ShellBot {
public:
    // frame runs one frame of the run (giving answers on their way a moment to arrive).
    // screenshots: the folder of the pictures; for the plays from launch "play-K" below it, with
    // a folder for each stage's own in that.
    ShellBot(Harness& harness, RootScene& root, const SceneRegistry& scenes, std::string screenshots,
             std::function<void()> frame);

    // From the launch, the whole game `plays` times.
    SceneBotResult playFromLaunch(int plays = 1);
    // A stage opened through the map (RootScene::openStage): the tile tap, then its bot.
    SceneBotResult playStage(const SceneEntry& entry);
    // Prints "play K: rss N KiB, heap in use M KiB" at each return to the start page (the soak's
    // figures).
    void reportMemory(bool report) { _memory = report; }

    // The root labels one play hands over to, in order: the five stages, the show page, the start.
    static std::vector<std::string> expectedHandovers();
    // Told each screen the bot reaches, by the name it prints, before the screen's frames run.
    void onReached(std::function<void(const std::string&)> hook) { _onReached = std::move(hook); }

private:
    bool launch();
    SceneBotResult playOnce(int play);
    // The hand-over loop of one play from the start page; passed when it came back there.
    SceneBotResult playStages(int play);
    bool replay();
    bool handedOverInOrder(std::size_t before, int play) const;
    bool frames(int n);
    bool until(const std::function<bool()>& done, int maxFrames);
    void answerConsent();
    bool tap(const char* name);
    bool tapWaitingTile();
    bool adCoverGone() const;
    bool shootMapPages();
    void reached(const std::string& screen);
    bool shoot(const std::string& name);
    std::string stageShots(const SceneEntry& entry) const;

    Harness& _h;
    RootScene& _root;
    const SceneRegistry& _scenes;
    std::string _screenshots;
    std::string _shots;  // this play's folder
    std::function<void()> _frame;
    std::function<void(const std::string&)> _onReached;
    bool _report = false;  // each screen reached is printed (the run from launch)
    bool _memory = false;
    bool _ageGiven = false;
    bool _written = true;
};

}  // namespace tov
