/*
 * Drives a pour clip by frame scripts whose frame numbers come from a table keyed by linkage name.
 * As the clip plays, it asks for the sound, then pourDone() updates the parent scene and sets a
 * timeout that calls back into it, and the clip stops one frame later. The scene is looked up
 * through parent() each time, so under any other parent the clip only plays and stops.
 */
#include "stages/SalonPourTarget.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/library/ClipRegistration.h"
#include "stages/HairSalonScene.h"

namespace tov {
namespace {

const std::map<std::string, SalonPourTarget::Plan>& plans() {
    // For the first target: sound on frame 14, pour done on 24, rest on 25, tool 2 next, tool 1
    // sent back to its frame 1, and fill levels that end on frame 40.
    static const std::map<std::string, SalonPourTarget::Plan> table = {
        {"SalonPourTarget1", {14, 24, 25, 2, 1, 40}},
        {"SalonPourTarget2", {15, 44, 45, 7, 6, 0}},
        {"SalonPourTarget3", {18, 44, 45, 9, 8, 0}},
    };
    return table;
}

const ClipRegistration<SalonPourTarget> target1{"SalonPourTarget1",
                                                {.children = {"hit"}, .sounds = {"dsound"}}};
const ClipRegistration<SalonPourTarget> target2{"SalonPourTarget2",
                                                {.children = {"hit"}, .sounds = {"dsound"}}};
const ClipRegistration<SalonPourTarget> target3{"SalonPourTarget3",
                                                {.children = {"hit"}, .sounds = {"dsound"}}};

}  // namespace

const SalonPourTarget::Plan* SalonPourTarget::planOf(const std::string& linkage) {
    auto it = plans().find(linkage);
    return it == plans().end() ? nullptr : &it->second;
}

SalonPourTarget::SalonPourTarget(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    const Plan* plan = planOf(symbol.linkage);
    if (!plan) {
        Log::write("[Stages] no pour plan for \"" + symbol.linkage + "\"");
        return;
    }
    addFrameScript(1, [this] { stop(); });
    addFrameScript(plan->soundFrame, [this] {
        if (auto* scene = dynamic_cast<HairSalonScene*>(parent())) scene->sounds().dressupsound();
    });
    // The captured plan pointer stays valid because the table is a static that is not changed
    // after it is built.
    addFrameScript(plan->doneFrame, [this, plan] { pourDone(*plan); });
    addFrameScript(plan->restFrame, [this] { stop(); });
    if (plan->levelsEnd) addFrameScript(plan->levelsEnd, [this] { stop(); });
}

SalonPourTarget::~SalonPourTarget() {
    if (_offer && Scheduler::hasCurrent()) Scheduler::current().cancel(_offer);
}

void SalonPourTarget::pourDone(const Plan& plan) {
    auto* scene = dynamic_cast<HairSalonScene*>(parent());
    if (!scene) return;
    scene->toolval = plan.nextTool;
    if (auto tool = scene->tool(plan.pouringTool)) tool->gotoAndStop(1);
    // The clip may be destroyed or taken off the scene during the 800 ms, so both the clip and its
    // parent are checked again when the timeout fires.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    _offer = Scheduler::current().setTimeout(kOfferDelayMs, [self] {
        auto target = self.lock();
        if (auto* scene = target ? dynamic_cast<HairSalonScene*>(target->parent()) : nullptr)
            scene->stteptwo2();
    });
}

}  // namespace tov
