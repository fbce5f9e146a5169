#pragma once
#include <functional>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace tov {

// The sound operations of the salon and kitchen scenes and their own six channels. Each
// operation plays only while soundOn() holds (the root's music toggle on its frame 1) and
// otherwise does nothing. A loop plays 1000 times in a row on its own channel; every other
// sound plays once on the shared effects channel, whose reference is simply replaced (an
// earlier effect sounds on). Every channel exists from the start, so stopping an empty one is
// harmless.
class StageSounds {
public:
    explicit StageSounds(std::function<bool()> soundOn);

    void panelsound() { effect(_panel); }
    void magicsound() { effect(_magic); }
    void clicksound() { effect(_click); }
    void pointsound() { effect(_point); }
    void dressupsound() { effect(_dressup); }
    void spraysound() { effect(_spray); }
    void mixsound() { effect(_mix); }
    void cutsound() { effect(_cut); }
    void mixersound() { effect(_mixer); }
    void showersound() { loop(_shower, watersoundChannel); }
    void dryersound() { loop(_dryer, dryersoundChannel); }

    // Stops the five loop channels.
    void stopLoops();

    SoundChannel btnsoundChannel;
    SoundChannel watersoundChannel;
    SoundChannel showersoundChannel;
    SoundChannel dryersoundChannel;
    SoundChannel timesoundChannel;
    SoundChannel teasoundChannel;

    static constexpr int kLoopRepeats = 1000;

private:
    void effect(const Sound& sound);
    void loop(const Sound& sound, SoundChannel& channel);

    std::function<bool()> _soundOn;
    Sound _panel{"panel"};
    Sound _magic{"magicsud"};
    Sound _click{"btns"};
    Sound _point{"correct"};
    Sound _dressup{"dsound"};
    Sound _spray{"spray1"};
    Sound _mix{"mix"};
    Sound _cut{"cut"};
    Sound _mixer{"mixer"};
    Sound _shower{"shower"};
    Sound _dryer{"dryer"};
};

}  // namespace tov
