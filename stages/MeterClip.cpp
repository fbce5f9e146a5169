/*
 * Gives a meter its sounds and its end through frame scripts chosen by linkage name. Moving from
 * frame to frame is left to the owner; the scripts react to the frame reached, calling the scene
 * for a sound or resetting the parent panel.
 */
#include "stages/MeterClip.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/library/ClipRegistration.h"
#include "stages/SoundScene.h"

namespace tov {
namespace {

const std::map<std::string, MeterClip::Plan>& plans() {
    // A sound every third frame, except two frames between 31 and 33.
    static const std::map<std::string, MeterClip::Plan> table = {
        {"SalonMeter", {{4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 33}, 35}},
        {"LongMeter",
         {{4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60, 63, 66}, 69}},
    };
    return table;
}

const ClipRegistration<MeterClip> salonMeter{"SalonMeter"};
const ClipRegistration<MeterClip> longMeter{"LongMeter"};

}  // namespace

const MeterClip::Plan* MeterClip::planOf(const std::string& linkage) {
    auto it = plans().find(linkage);
    return it == plans().end() ? nullptr : &it->second;
}

MeterClip::MeterClip(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    const Plan* plan = planOf(symbol.linkage);
    if (!plan) {
        Log::write("[Stages] no meter plan for \"" + symbol.linkage + "\"");
        return;
    }
    addFrameScript(1, [this] { stop(); });
    for (int frame : plan->soundFrames) addFrameScript(frame, [this] { enterSoundFrame(); });
    addFrameScript(plan->lastFrame, [this] { enterLastFrame(); });
}

void MeterClip::enterSoundFrame() {
    // The scene must sit exactly two levels up; with no such ancestor, or one that is not a
    // SoundScene, the frame passes silently.
    DisplayObject* grandparent = parent() ? parent()->parent() : nullptr;
    if (auto* scene = dynamic_cast<SoundScene*>(grandparent)) scene->sounds().spraysound();
}

void MeterClip::enterLastFrame() {
    stop();
    if (auto* bar = dynamic_cast<MovieClip*>(parent())) bar->gotoAndStop(1);
}

}  // namespace tov
