#include "app/Game.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <system_error>

#include "app/ConsentLayer.h"
#include "app/FrameRecording.h"
#include "app/LeaveScene.h"
#include "app/MoreGamesDemo.h"
#include "app/RootScene.h"
#include "app/RunLoop.h"
#include "app/ShellBot.h"
#include "localization/LocKELVARO.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/device/StoreLink.h"
#include "platform/host/Harness.h"
#include "platform/library/AssetCheck.h"
#include "platform/library/ContactSheet.h"
#include "platform/library/Library.h"
#include "privacy/GM.h"
#include "promo/Kelvaro.h"
#include "stages/StageList.h"
#include "stages/UITransitionPage.h"

namespace tov {

// The gate callback holds this object, so the destructor has to clear it.
Game::Game(const CommandLine& options)
    : _options(options), _platform(options), _scenes(scenes()), _storeGate(_runtime.stage()) {
    // The parental gate's questions differ at every start, so a child cannot learn them; --seed
    // repeats them.
    GM::seed(options.seed.value_or(std::random_device{}()));
    // For stores for children every store link waits for the parental gate.
    StoreLink::setGate([this](std::function<void(bool)> answered) { _storeGate.show(std::move(answered)); });
}

// Takes the run apart from the top down: what uses a service goes before the service. The stage
// shares ownership of the root and the consent layer, so each is removed from it before its
// pointer is dropped.
Game::~Game() {
    StoreLink::setGate(nullptr);
    _open.reset();
    if (_root) _runtime.stage().removeChild(_root.get());
    _root.reset();
    // The promotion client the root started lets go of the HTTP client before it goes.
    Kelvaro::dispose();
    // The root was built on these devices' services, so they go only after it.
    _devices.reset();
    if (_consent) _runtime.stage().removeChild(_consent.get());
    _consent.reset();
    _session.reset();
    _sound.reset();
}

SceneRegistry Game::scenes() {
    SceneRegistry registry;
    ConsentLayer::registerIn(registry);
    LeaveScene::registerIn(registry);
    MoreGamesDemo::registerIn(registry);
    StageList::registerIn(registry);
    return registry;
}

std::vector<TextTableCheck::Table> Game::textTables() {
    auto tables = LocalizationGAMETITLE::tables();
    auto promo = LocKELVARO::tables();
    tables.insert(tables.end(), promo.begin(), promo.end());
    return tables;
}

int Game::run() {
    // Both of these end the run before the game library is installed.
    if (_options.checkAssets) return AssetCheck::run(std::cout, textTables());
    if (!_options.contactSheet.empty()) return ContactSheet::run(_options.contactSheet, std::cout);
    if (!Library::installGameLibrary(std::cerr)) return 1;
    return runGame();
}

int Game::runGame() {
    std::string error;
    // The options are checked before any service is opened, so a refused command line starts
    // neither sound nor server.
    const SceneEntry* scene = chosenScene(error);
    if (!error.empty()) {
        std::fprintf(stderr, "tovaleen: %s\n", error.c_str());
        return 2;
    }
    // Seeded before a scene is built, so that the seed is in place when its build function runs.
    if (_options.seed) _scenes.seed(*_options.seed);
    // A run of one scene talks to the local services only (or to --service-url): a stage of the
    // map opened directly as much as the runs that need the consent layer or the demo server.
    const bool stage = scene && scene->build && UITransitionPage::stageOf(scene->name);
    // With a scene, the first argument decides whether there is a session at all, and that session
    // is local. From the start there is a session in every case, and --demo decides whether it is
    // local.
    error = scene ? openServices(scene->consentLayer || scene->localServices || stage, true)
                  : openServices(true, _options.demo);
    if (!error.empty()) {
        std::fprintf(stderr, "tovaleen: %s\n", error.c_str());
        return 2;
    }
    if (!(scene ? show(*scene) : showStart())) return 1;
    FrameRecording recording(_options);
    if (!_options.headless)
        return recording.finish(RunLoop::window(_runtime, _options, recording.painter(),
                                                scene ? scene->title.c_str() : "Tovaleen"));
    // The inner block ends the headless output's life before finish() writes the stats, so
    // painting is over by then.
    int code = 0;
    {
        auto output = recording.headlessOutput(_runtime);
        code = _options.autoplay ? autoplay(scene, recording)
                                 : RunLoop::headless(_runtime, _options, scene ? scene->headlessFrames : 30,
                                                     [this] { headlessFrame(); });
    }
    return recording.finish(code);
}

// The first rule broken gives the message, so their order matters: --autoplay with --plays 3 and a
// scene that has a bot gets as far as the --plays rule. The screenshots folder is made only when
// the others have passed.
const SceneEntry* Game::chosenScene(std::string& error) const {
    const SceneEntry* scene = _options.scene.empty() ? nullptr : _scenes.find(_options.scene);
    if (!_options.scene.empty() && !scene)
        error = _scenes.unknown(_options.scene);
    else if (_options.autoplay && scene && !scene->bot)
        error = "the scene \"" + scene->name + "\" has no bot to play it";
    else if (_options.autoplay && !_options.headless)
        error = "--autoplay runs with --headless";
    else if (_options.plays && (!_options.autoplay || scene))
        error = "--plays runs with --autoplay from launch (no --scene)";
    else if (_options.autoplay)
        error = makeScreenshotsFolder();
    return scene;
}

std::string Game::makeScreenshotsFolder() const {
    if (_options.screenshotsDir.empty()) return "";
    std::error_code ec;
    std::filesystem::create_directories(_options.screenshotsDir, ec);
    // The error code is tested and not the return value, which is also false when the folder
    // already exists.
    if (!ec) return "";
    return "--screenshots " + _options.screenshotsDir + ": the folder cannot be made (" + ec.message() + ")";
}

// The sound is made for every run; the session stays null without consent, which headlessFrame()
// allows for.
std::string Game::openServices(bool consent, bool localConsent) {
    _sound = std::make_unique<SceneSound>(_runtime.scheduler(), !_options.headless);
    if (!consent) return "";
    _session = std::make_unique<ConsentSession>(_runtime.scheduler(), _options, localConsent);
    return _session->error();
}

bool Game::showConsentLayer() {
    auto library = Library::shared();
    _consent = library ? library->createAs<ConsentLayer>(ConsentLayer::kLinkage) : nullptr;
    if (!_consent) return false;
    // The layer is on the stage before the consent flow starts.
    _runtime.stage().addChild(_consent);
    _consent->startConsent();
    return true;
}

bool Game::showRoot() {
    _devices = std::make_unique<RootDevices>(_runtime, _options.demo);
    _root = std::make_shared<RootScene>(_scenes, _devices->services());
    // Index 0 puts the root beneath whatever the stage already holds.
    _runtime.stage().addChildAt(_root, 0);
    return _root->built();
}

bool Game::showStart() {
    if (!showRoot()) return false;
    _root->startUp();
    return true;
}

bool Game::show(const SceneEntry& scene) {
    // A scene without a build function shows the consent layer if it asks for it; if not, it
    // counts as shown with nothing added.
    if (!scene.build) return !scene.consentLayer || showConsentLayer();
    if (UITransitionPage::stageOf(scene.name))
        return showRoot() && _root->openStage(scene.name) && _root->screen();
    return showAlone(scene);
}

// A scene that is no stage of the map, on a stand-in root.
bool Game::showAlone(const SceneEntry& scene) {
    // A failure at any step here ends the run with code 1; a backdrop counts as a failure only
    // when the scene names one.
    if (scene.consentLayer && !showConsentLayer()) return false;
    auto clip = scene.build();
    if (!clip) return false;
    auto library = Library::shared();
    auto backdrop = library && !scene.backdrop.empty() ? library->create(scene.backdrop) : nullptr;
    if (!scene.backdrop.empty() && !backdrop) return false;
    _open = std::make_unique<OpenScene>(_runtime.stage(), std::move(clip), 0, std::move(backdrop));
    return true;
}

void Game::headlessFrame() {
    if (_session)
        _session->headlessFrame(_runtime.scheduler());
    else
        _runtime.scheduler().advanceFrames(1);
}

int Game::autoplay(const SceneEntry* scene, FrameRecording& recording) {
    Harness harness(_runtime);
    harness.setOutputSize(_options.width, _options.height);
    // Set only by showAlone(), so there is a scene here, and chosenScene() has made sure that it
    // has a bot.
    if (_open) return report(scene->bot({harness, _open->root(), _open->scene(), _options.screenshotsDir}));
    // A run of the consent layer alone has no root to play.
    if (!_root) return 1;
    ShellBot bot(harness, *_root, _scenes, _options.screenshotsDir, [this] { headlessFrame(); });
    bot.onReached([&recording](const std::string& screen) { recording.beginScreen(screen); });
    if (scene) return report(bot.playStage(*scene));
    const int plays = _options.plays.value_or(kPlays);
    // Memory is reported only above the default count: --plays 3 turns it on, --plays 2 does not.
    bot.reportMemory(plays > kPlays);
    return report(bot.playFromLaunch(plays));
}

// The exit code follows the bot's verdict alone; a hand-over can be printed and the code still be
// 1.
int Game::report(const SceneBotResult& result) {
    std::printf("%s\n", result.reached.empty() ? "no hand-over" : result.reached.c_str());
    return result.passed ? 0 : 1;
}

}  // namespace tov
