#pragma once
#include <memory>

#include "app/ShellHost.h"
#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

class LeaveUi;
class LoadingCurtain;
class SceneRegistry;
struct SceneBotResult;
struct SceneBotRun;

// The leave dialog and the loading curtain on a plain screen (symbol LeaveScene), for the run
// `--scene leave`: the screen stands in for the root scene's shell (ShellHost) as a stage frame,
// with no ad wrapper, and its sound switch follows the stand-in root's music toggle. The dialog
// and the curtain are made once the screen is on the stage.
class LeaveScene : public MovieClip, public ShellHost {
public:
    static constexpr const char* kLinkage = "LeaveScene";
    static constexpr const char* kSceneName = "leave";
    static constexpr int kStageFrame = 3;

    explicit LeaveScene(const LinkedSymbol& symbol);
    ~LeaveScene() override;

    static void registerIn(SceneRegistry& registry);
    // Loses and regains focus, taps the resume panel away, opens the leave panel with Back and
    // closes it with no, shows the curtain, then leaves with yes: "exit" once each step did what
    // it should, with resume.png, leave.png and curtain.png written.
    static SceneBotResult autoplay(const SceneBotRun& run);

    void activateSound(bool activate) override;
    int rootFrame() const override { return kStageFrame; }

    LeaveUi* leaveui() const { return _leaveui.get(); }
    LoadingCurtain* loadingMc() const { return _curtain.get(); }

private:
    void onStage();

    std::shared_ptr<LeaveUi> _leaveui;
    std::shared_ptr<LoadingCurtain> _curtain;
};

}  // namespace tov
