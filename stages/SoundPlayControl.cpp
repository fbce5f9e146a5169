/*
 * Routes sound requests by a type string to the static channels kept for that type. Starting a
 * sound first stops what its channel was playing, then stores the new channel for later stop and
 * volume calls. The gameSSign switch does not hold back "bg".
 */
#include "stages/SoundPlayControl.h"

#include "platform/sound/SoundMixer.h"

namespace tov {
namespace {
constexpr int kMusicRepeats = 1000;
}

void SoundPlayControl::playSoundMethod(const std::string& type, const std::string& soundName, int count,
                                       int startTime) {
    if (type == "bg") {
        bgS = true;
        bgSound.emplace(soundName);
        bgSc.stop();
        bgSc = bgSound->play(startTime, kMusicRepeats);
        if (SoundMixer::hasCurrent()) SoundMixer::current().setVolume(1.0);
        return;
    }
    // Only new plays are refused here; sounds already started go on.
    if (!gameSSign) return;
    if (type == "games") {
        gamseSound.emplace(soundName);
        // The first play of a name creates its channel here, so stop() may also run on one that
        // has never played.
        SoundChannel& channel = soundObj[soundName];
        channel.stop();
        channel = gamseSound->play(startTime, count);
        return;
    }
    warnSound.emplace(soundName);
    warnSc.stop();
    warnSc = warnSound->play(0, count);
}

void SoundPlayControl::stopSoundMethod(const std::string& type, const std::string& name) {
    if (type == "bg") {
        bgSc.stop();
        bgSound.reset();
        bgS = false;
    } else if (type == "games") {
        if (const auto it = soundObj.find(name); it != soundObj.end()) {
            it->second.stop();
            // With the entry gone, effectMute() does nothing for this name until it is played
            // again.
            soundObj.erase(it);
        }
    } else {
        warnSc.stop();
    }
}

void SoundPlayControl::effectMute(double level, const std::string& name) {
    if (const auto it = soundObj.find(name); it != soundObj.end()) it->second.setVolume(level);
}

void SoundPlayControl::bgMute(double level) {
    bgSc.setVolume(level);
}

void SoundPlayControl::reset() {
    bgSound.reset();
    bgSc = SoundChannel();
    gamseSound.reset();
    soundObj.clear();
    warnSound.reset();
    warnSc = SoundChannel();
    bgS = true;
    gameSSign = true;
}

}  // namespace tov
