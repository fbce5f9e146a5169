#pragma once
#include <memory>

namespace tov {

class AdMobAsV3;

// What the leave dialog and the loading curtain read and write on the root scene: the sound
// switch, the frame the root shows, the ad wrapper and the flags that keep an expected loss of
// focus (an interstitial, a store page) from raising the resume panel. The root scene inherits
// it; the fields carry the root's own names.
class ShellHost {
public:
    virtual ~ShellHost() = default;

    // The game's sound switch: true starts the music when the toggle is on, false stops every
    // sound; nothing while the root shows its preloader.
    virtual void activateSound(bool activate) = 0;
    // The root scene's frame number: 1 the preloader, 2 "start", then the stages.
    virtual int rootFrame() const = 0;

    // A full-screen wait is on (the preloader's first seconds, an interstitial).
    bool preloaderActive = false;
    // The next loss of focus goes to an ad or a store page; it covers that one loss only.
    bool chartBoostInterstitial = false;
    // Visits of "start" plus starts of the loading curtain.
    int countPlay = 0;
    // The ad wrapper; null where the root has none.
    std::shared_ptr<AdMobAsV3> adMob;
};

}  // namespace tov
