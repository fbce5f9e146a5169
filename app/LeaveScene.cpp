/*
 * Puts the leave dialog and the loading curtain on a bare screen and plays them through with a
 * bot. The scene acts as the host both of them work against, and makes them when it reaches the
 * stage, so their accessors give null before that. The bot drives the dialog with simulated focus,
 * key and pointer input, then checks its state and takes pictures along the way.
 */
#include "app/LeaveScene.h"

#include <filesystem>
#include <string>

#include "app/LeaveUi.h"
#include "app/LoadingCurtain.h"
#include "platform/core/KeyboardEvent.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Stage.h"
#include "platform/host/Harness.h"
#include "platform/library/ClipRegistration.h"
#include "platform/library/Library.h"
#include "platform/sound/SoundMixer.h"
#include "stages/GameRoot.h"
#include "stages/SceneRegistry.h"
#include "stages/SoundPlayControl.h"

namespace tov {
namespace {

const ClipRegistration<LeaveScene> registration{LeaveScene::kLinkage, {.children = {"background"}}};

constexpr int kSettleFrames = 3;

std::shared_ptr<MovieClip> build() {
    auto library = Library::shared();
    return library ? library->create(LeaveScene::kLinkage) : nullptr;
}

// Writes the stage to the run's folder; true when there is none.
bool shot(Harness& harness, const SceneBotRun& run, const char* name) {
    // The frames pass even when no picture is wanted, so a run takes the same steps with or
    // without a folder.
    harness.advanceFrames(kSettleFrames);
    return run.screenshots.empty() ||
           harness.screenshot((std::filesystem::path(run.screenshots) / name).string());
}

// The centre is measured once, so the release lands where the press did even if the object moves
// or hides in between.
void press(Harness& harness, const DisplayObject& object) {
    const Point at = harness.centreOf(object);
    harness.pointerDown(at.x, at.y);
    harness.pointerUp(at.x, at.y);
}

}  // namespace

LeaveScene::LeaveScene(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    setName("leaveScene");
    stop();
    // The dialog needs the stage, which is not there yet during construction.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { onStage(); });
}

LeaveScene::~LeaveScene() {
    // The dialog was given a reference to this scene and may sit under another parent, so it is
    // taken off the display list here.
    if (_leaveui && _leaveui->parent()) _leaveui->parent()->removeChild(_leaveui.get());
}

void LeaveScene::registerIn(SceneRegistry& registry) {
    registry.add({.name = kSceneName, .title = "Tovaleen — leave dialog", .build = build, .bot = autoplay});
}

void LeaveScene::onStage() {
    // The event comes again if the scene is taken off and put back; the first dialog and curtain
    // are kept.
    if (_leaveui) return;
    auto shared = std::static_pointer_cast<Stage>(stage()->shared_from_this());
    _leaveui = std::make_shared<LeaveUi>(shared, *this);
    _curtain = std::make_shared<LoadingCurtain>(*this);
    addChild(_curtain);
}

void LeaveScene::activateSound(bool activate) {
    // Switching off stops every sound in the mixer, while switching on starts the music only if
    // the root's sound is on.
    if (!activate) {
        if (SoundMixer::hasCurrent()) SoundMixer::current().stopAll();
        return;
    }
    GameRoot* root = GameRoot::of(*this);
    if (root && root->soundOn()) SoundPlayControl::playSoundMethod("bg", "BGM");
}

SceneBotResult LeaveScene::autoplay(const SceneBotRun& run) {
    Harness& harness = run.harness;
    auto* scene = dynamic_cast<LeaveScene*>(&run.scene);
    if (!scene) return {};
    harness.advanceFrames(1);
    LeaveUi& dialog = *scene->leaveui();
    // Once a check fails, the later checks and their pictures are skipped, but the input still
    // goes on to the end.
    bool ok = true;
    std::error_code ec;  // a folder that cannot be made fails the shots
    if (!run.screenshots.empty()) std::filesystem::create_directories(run.screenshots, ec);

    harness.deactivate();
    harness.activate();
    ok = ok && dialog.resumeOn && dialog.resumePanel().visible() && shot(harness, run, "resume.png");
    press(harness, dialog.resumePanel());
    ok = ok && !dialog.resumeOn && !dialog.isOnStage();

    harness.key(Keyboard::BACK);
    ok = ok && dialog.leavePanel().visible() && shot(harness, run, "leave.png");
    if (auto no = dialog.leavePanel().getChildByName("leaveui_no")) press(harness, *no);
    ok = ok && !dialog.isOnStage();

    LoadingCurtain& curtain = *scene->loadingMc();
    curtain.start("2");
    ok = ok && !curtain.visible() && scene->countPlay == 1;  // no ad wrapper: gone in the same step
    // The curtain has already hidden itself, so it is shown by hand for the picture and hidden
    // again before the next key.
    curtain.setVisible(true);  // its drawing, as it rests while an ad is on its way
    ok = ok && shot(harness, run, "curtain.png");
    curtain.setVisible(false);

    harness.key(Keyboard::BACK);
    if (auto yes = dialog.leavePanel().getChildByName("leaveui_yes")) press(harness, *yes);
    const bool left = NativeApplication::instance().exitRequested();
    // The hand-over tells only whether an exit was requested; a failed earlier step shows in the
    // second value.
    return {left ? "exit" : "", ok && left};
}

}  // namespace tov
