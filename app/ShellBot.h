#pragma once
#include <functional>
#include <string>

#include "stages/SceneRegistry.h"

namespace tov {

class Harness;
class RootScene;

// The headless player of the whole game: it answers the consent popups as an adult would, waits
// through the preloader, presses play on the start page, taps the waiting tile of each stage map
// and lets every registered stage's own bot play its stage, printing each screen it reaches.
// It stops, passed, at a screen whose stage is not registered (reported) or after the last stage.
// Its screenshots: the shell's screens in the folder given, each stage's in a subfolder named
// after the stage.
class ShellBot {
public:
    // frame runs one frame of the run (giving answers on their way a moment to arrive).
    ShellBot(Harness& harness, RootScene& root, const SceneRegistry& scenes, std::string screenshots,
             std::function<void()> frame);

    // From the launch.
    SceneBotResult playFromLaunch();
    // A stage opened through the map (RootScene::openStage): the tile tap, then its bot.
    SceneBotResult playStage(const SceneEntry& entry);
    // Told each screen the bot reaches, by the name it prints, before the screen's frames run.
    void onReached(std::function<void(const std::string&)> hook) { _onReached = std::move(hook); }

private:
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
    std::function<void()> _frame;
    std::function<void(const std::string&)> _onReached;
    bool _report = false;  // each screen reached is printed (the run from launch)
    bool _ageGiven = false;
    bool _written = true;
};

}  // namespace tov
