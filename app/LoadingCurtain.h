#pragma once
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "stages/StageCurtain.h"

namespace tov {

class ShellHost;

// The curtain put up when a stage from the second on begins (the root's child "loadingMc",
// symbol LoadingCurtain). Each start adds one to the root's countPlay; on an even count past the
// start screen, where the ad wrapper works, it mutes the game, marks the full-screen wait and
// asks for an interstitial, and goes at the first SCREEN_DISMISSED or FAILED_LOAD. Otherwise it
// goes in the same step it came.
class LoadingCurtain : public MovieClip, public StageCurtain {
public:
    static constexpr const char* kLinkage = "LoadingCurtain";
    static constexpr double kRestY = 373;

    // Hidden; drawn by the symbol given, by default the installed library's.
    explicit LoadingCurtain(ShellHost& root, const LinkedSymbol& symbol = drawing());
    // The installed library's symbol; none (logged) without it, and the curtain is not drawn.
    static LinkedSymbol drawing();
    ~LoadingCurtain() override;
    LoadingCurtain(const LoadingCurtain&) = delete;
    LoadingCurtain& operator=(const LoadingCurtain&) = delete;

    // The text is not used (the stage map always passes "2").
    void start(const std::string& text) override;
    // The curtain's end; the handler of the ad wrapper's events too.
    void continueToNext();
    void midComplete() override {}
    // Warms the rasters of its art, hidden meanwhile.
    void comingSoon() override;

    bool waitingForAd() const { return _dismissed != 0; }

private:
    void stopListening();

    ShellHost& _root;
    EventDispatcher::ListenerId _dismissed = 0;
    EventDispatcher::ListenerId _failed = 0;
};

}  // namespace tov
