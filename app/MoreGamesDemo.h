#pragma once
#include <memory>

#include "platform/core/MovieClip.h"

namespace tov {

class KelvaroBannerView;
class SceneRegistry;

// `--scene moregames`: the cross-promotion client against the promotion endpoints of the local
// demo server, over a plain screen. The client starts with the scene; the more-games panel
// opens over it as soon as there is a list (from the service or the cache of an earlier run),
// and again whenever the screen is tapped while it is closed. A promotion banner placeholder
// lies across the screen under it. The client ends with the scene.
class MoreGamesDemo : public MovieClip {
public:
    static constexpr const char* kSceneName = "moregames";
    // The demo's game key (made up, like the service).
    static constexpr const char* kGameKey = "7a0e1f3c5b2d4e6f8a9b0c1d2e3f4a5b";

    MoreGamesDemo();
    ~MoreGamesDemo() override;

    static void registerIn(SceneRegistry& registry);
    bool panelShownOnce() const { return _shown; }
    // The promotion banner's placeholder, or null when the library has none.
    KelvaroBannerView* banner() const;

private:
    void frame();

    bool _shown = false;
    bool _wantPanel = true;
};

}  // namespace tov
