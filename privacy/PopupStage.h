#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/MovieClip.h"
#include "platform/core/Sprite.h"
#include "platform/render/PaintAhead.h"
#include "privacy/DisplayScript.h"
#include "privacy/IPopupStage.h"
#include "privacy/KelPopup.h"

namespace tov {

// The popup interpreter's clip: it holds the shade and, above it, the container of the current
// popup, and owns the two main buttons of the privacy menu (placed elsewhere by the settings
// button). The consent controller adds it to the game's root and centres it on the stage. The
// first time the shade is shown on a painted stage, the clip stays hidden until its popup is
// ready to be drawn (its text laid out and its art rasterised over the frames before, at most
// kMostFramesHeld of them), so the frame it appears in is not a long one.
class PopupStage : public Sprite, public IPopupStage {
public:
    PopupStage();
    ~PopupStage() override;

    std::shared_ptr<IPopupElement> container() override { return curPopUp; }
    IScriptObject& controller() override { return _script; }
    std::shared_ptr<IPopupElement> makeElement(PopupElementKind kind, const std::string& name) override;
    void showCover() override;
    void hideCover() override;
    void startFrames(std::function<void()> tick) override;
    void stopFrames() override;

    static constexpr int kMostFramesHeld = 30;

    std::shared_ptr<MovieClip> btnMainPrivacy;
    // Hidden (horizontal scale 0) until a script shows it.
    std::shared_ptr<MovieClip> btnMainConsent;
    std::shared_ptr<MovieClip> cover;
    std::shared_ptr<KelPopup> curPopUp;

private:
    void holdUntilReady();
    void endHold();

    DisplayScript _script;
    EventDispatcher::ListenerId _frameListener = 0;
    bool _shownOnce = false;
    std::optional<PaintAhead> _ahead;
    int _framesHeld = 0;
    EventDispatcher::ListenerId _holdListener = 0;
};

}  // namespace tov
