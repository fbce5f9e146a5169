#pragma once
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

// The music button (symbol MusicToggle, placed as "musicBtn" in the root's holder "musicBtn"):
// frame 1 is music on, frame 2 off, and its frame is the game's only record of the setting.
// Each time it shows frame 1 on the stage (at once, or once it is added) it starts the
// background music "BGM" from its beginning; a tap on frame 1 goes to frame 2 and stops the
// music, a tap on frame 2 goes back. Effects are not touched.
class MusicToggle : public MovieClip {
public:
    static constexpr const char* kLinkage = "MusicToggle";
    static constexpr const char* kMusic = "BGM";

    explicit MusicToggle(const LinkedSymbol& symbol);
    ~MusicToggle() override;

    // From the installed library; null (logged) without it or the symbol.
    static std::shared_ptr<MusicToggle> create();

private:
    void onFirstFrame();
    void startMusic();
    void toggle();

    EventDispatcher::ListenerId _waitingForStage = 0;
};

}  // namespace tov
