#pragma once

namespace tov {

// What the second network's wrapper uses of the root scene: the flag that an interstitial of
// that network is on screen (so a loss of focus opens no resume panel) and the game's sound.
class IChartboostRoot {
public:
    virtual ~IChartboostRoot() = default;

    virtual bool chartBoostInterstitial() const = 0;
    virtual void setChartBoostInterstitial(bool on) = 0;
    virtual void activateSound(bool on) = 0;
};

}  // namespace tov
