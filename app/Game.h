#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConsentSession.h"
#include "app/OpenScene.h"
#include "app/PlatformSetup.h"
#include "app/RootDevices.h"
#include "app/SceneSound.h"
#include "app/StoreGate.h"
#include "platform/core/Runtime.h"
#include "platform/library/TextTableCheck.h"
#include "stages/SceneRegistry.h"

namespace tov {

class ConsentLayer;
class FrameRecording;
class RootScene;

// One run of the game, put together from the command line: the platform options, the runtime,
// the run's services (sound; for a run with the consent layer the HTTP client and the consent
// server, the local demo server among them), the consent layer and the screen on show.
//
// With no --scene it is the game's start: the root scene (RootScene) with the consent popups,
// the preloader, the start page and the stage map. --demo uses the local consent server with
// its sample data and the simulated ad networks.
//
// --scene NAME opens a registered stage through the root and its stage map as if the stages
// before it had been played (the consent run: the consent layer alone; a scene that is no stage
// of the map, such as the leave run: on a stand-in root); --autoplay lets its bot
// play it headless, and without --scene plays the whole game from launch (ShellBot), twice or
// --plays times. Headless runs go
// --frames frames and write --screenshot; window runs go until the window closes.
class Game {
public:
    // Play-throughs of the autoplay from launch without --plays.
    static constexpr int kPlays = 2;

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
    // The root scene from its start-up; false when the library cannot build it.
    bool showStart();
    // A registered stage through the root scene, or the consent layer alone for a run without a
    // stage; false when it cannot be built.
    bool show(const SceneEntry& scene);
    // One frame of a headless run, giving an answer on its way a moment to arrive.
    void headlessFrame();

    Runtime& runtime() { return _runtime; }
    ConsentLayer* consentLayer() const { return _consent.get(); }
    // The root scene; null before it is shown, and in the consent run.
    RootScene* root() const { return _root.get(); }

private:
    int runGame();
    // The scene the options name, or null for the start; sets an error (exit code 2) when the
    // options do not make a run.
    const SceneEntry* chosenScene(std::string& error) const;
    // Makes the --screenshots folder of an autoplay run; why it cannot be made, else empty.
    std::string makeScreenshotsFolder() const;
    // Each screen the whole-game bot reaches begins a screen of the recording.
    int autoplay(const SceneEntry* scene, FrameRecording& recording);
    // Prints the hand-over reached; the exit code.
    static int report(const SceneBotResult& result);
    bool showAlone(const SceneEntry& scene);
    bool showConsentLayer();
    bool showRoot();

    CommandLine _options;
    PlatformSetup _platform;
    SceneRegistry _scenes;
    Runtime _runtime;
    StoreGate _storeGate;
    std::unique_ptr<SceneSound> _sound;
    std::unique_ptr<ConsentSession> _session;
    std::shared_ptr<ConsentLayer> _consent;
    std::unique_ptr<RootDevices> _devices;
    std::shared_ptr<RootScene> _root;
    std::unique_ptr<OpenScene> _open;  // a scene that is no stage of the map, on a stand-in root
};

}  // namespace tov
