#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace tov {

// The game's sound utility, static state only: background music ("bg") on one channel,
// effects ("games") on one channel per sound name, and any other type on one shared channel.
// Sounds are found by asset name and play on the installed SoundMixer.
class SoundPlayControl {
public:
    SoundPlayControl() = delete;

    static inline std::optional<Sound> bgSound;  // the background sound last started
    static inline SoundChannel bgSc;
    static inline std::optional<Sound> gamseSound;  // the effect sound last started
    static inline std::map<std::string, SoundChannel> soundObj;
    static inline std::optional<Sound> warnSound;
    static inline SoundChannel warnSc;
    static inline bool bgS = true;        // music was last started (true) or stopped (false)
    static inline bool gameSSign = true;  // effects and third-kind sounds play only while set

    // "bg" restarts the music from startTime, 1000 times, whatever count says, and puts the
    // global volume back to full. "games" cuts off an earlier play of the same name; other
    // names overlap. Any other type replaces the shared channel and plays from the start.
    static void playSoundMethod(const std::string& type, const std::string& soundName, int count = 0,
                                int startTime = 0);
    static void stopSoundMethod(const std::string& type, const std::string& name);
    // Level clamped to 0..1; nothing happens for a name without a channel.
    static void effectMute(double level, const std::string& name);
    static void bgMute(double level);

    // Back to the state of a fresh run (a new mixer, or a test).
    static void reset();
};

}  // namespace tov
