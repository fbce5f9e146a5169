#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "app/OpenScene.h"

namespace tov {

class MovieClip;
class Stage;

// The game's start as far as it stands, until the root scene takes it over: the consent
// bootstrap runs on a plain start screen with the preloader's bar; once consent is settled the
// screen shows the mother, the settings button and a play button, and play opens the first
// stage (the hair salon) on a stand-in root under the consent layer, so that the consent popups
// still come up over it. With --demo the consent server is the local one with its sample data.
class GameStart {
public:
    static int run(const CommandLine& options);

    explicit GameStart(Stage& stage);
    ~GameStart();
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // The play button once consent is settled, else null.
    MovieClip* playButton() const { return _play.get(); }
    // The first stage once play was pressed, else null.
    OpenScene* stage() const { return _open.get(); }

private:
    void showPlay();
    void play();

    Stage& _stage;
    std::shared_ptr<MovieClip> _screen;
    std::shared_ptr<MovieClip> _mother;
    std::shared_ptr<MovieClip> _play;
    std::unique_ptr<OpenScene> _open;
};

}  // namespace tov
