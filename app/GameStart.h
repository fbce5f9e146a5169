#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "app/OpenScene.h"
#include "platform/core/EventDispatcher.h"

namespace tov {

class MovieClip;
class Stage;

// The game's start as far as it stands, until the root scene takes it over. A stand-in root
// holds the start screen: the mother, the music toggle and, once consent is settled, a play
// button and the language picker. Over it lies the consent layer: the consent bootstrap on a
// plain screen with the preloader's bar, which clears away once consent is settled and leaves
// the settings button in the bottom-left corner. Play opens the first stage (the hair salon) in
// the stand-in root, still under the consent layer, so that the consent popups come up over it.
// With --demo the consent server is the local one with its sample data.
class GameStart {
public:
    static int run(const CommandLine& options);

    explicit GameStart(Stage& stage);
    ~GameStart();
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // The play button once consent is settled and until it is pressed, else null.
    MovieClip* playButton() const { return _play.get(); }
    StandInRoot& root() { return _open->root(); }

private:
    void showPlay();
    void play();

    Stage& _stage;
    std::shared_ptr<MovieClip> _screen;
    std::shared_ptr<MovieClip> _start;
    std::shared_ptr<MovieClip> _play;
    std::unique_ptr<OpenScene> _open;
    EventDispatcher::ListenerId _consentListener = 0;
};

}  // namespace tov
