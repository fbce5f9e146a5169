#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConsentSession.h"
#include "app/OpenScene.h"
#include "app/PlatformSetup.h"
#include "app/SceneSound.h"
#include "app/StoreGate.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Runtime.h"
#include "platform/library/TextTableCheck.h"
#include "stages/SceneRegistry.h"

namespace tov {

class ConsentLayer;
class StartScreen;

// One run of the game, put together from the command line: the platform options, the runtime,
// the run's services (sound; for a run with the consent layer the HTTP client and the consent
// server, the local demo server among them), the consent layer and the screen on show.
//
// With no --scene it is the game's start: the consent layer over the start screen on a
// stand-in root; once consent is settled the layer clears away, leaving the settings button in
// the bottom-left corner, and the start screen shows its play button and the language picker.
// Play opens the first stage in the stand-in root, still under the consent layer, so that the
// consent popups come up over it. --demo uses the local consent server with its sample data.
//
// --scene NAME opens a registered scene instead (scenes()); --autoplay lets its bot play it
// headless. Headless runs go --frames frames and write --screenshot; window runs go until the
// window closes.
class Game {
public:
    explicit Game(const CommandLine& options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The scenes a run can open: the game's own and every stage's.
    static SceneRegistry scenes();
    // The text tables the game reads, with the keys --check-assets requires of each.
    static std::vector<TextTableCheck::Table> textTables();

    // The whole run (--check-assets and --contact-sheet too); the process's exit code.
    int run();

    // The steps of a run.
    // The sound, and with consent the HTTP client and the consent server (the local one when
    // localConsent and no --service-url). Returns why the consent server could not be set;
    // empty when it could.
    std::string openServices(bool consent, bool localConsent);
    // The consent layer over the start screen; false when the library cannot build them.
    bool showStart();
    // A registered scene, under the consent layer if it has one; false when it cannot be built.
    bool show(const SceneEntry& scene);
    // One frame of a headless run, giving an answer on its way a moment to arrive.
    void headlessFrame();

    Runtime& runtime() { return _runtime; }
    ConsentLayer* consentLayer() const { return _consent.get(); }
    StartScreen* startScreen() const { return _start.get(); }
    // The stand-in root of the screen on show; null before one is shown.
    StandInRoot* root() const { return _open ? &_open->root() : nullptr; }

private:
    int runGame();
    // The scene the options name, or null for the start; sets an error (exit code 2) when the
    // options do not make a run.
    const SceneEntry* chosenScene(std::string& error) const;
    // Makes the --screenshots folder of an autoplay run; why it cannot be made, else empty.
    std::string makeScreenshotsFolder() const;
    int autoplay(const SceneEntry& scene);
    bool showConsentLayer();
    void play();

    CommandLine _options;
    PlatformSetup _platform;
    SceneRegistry _scenes;
    Runtime _runtime;
    StoreGate _storeGate;
    std::unique_ptr<SceneSound> _sound;
    std::unique_ptr<ConsentSession> _session;
    std::shared_ptr<ConsentLayer> _consent;
    std::shared_ptr<StartScreen> _start;
    std::unique_ptr<OpenScene> _open;
    EventDispatcher::ListenerId _consentListener = 0;
};

}  // namespace tov
