/*
 * Supplies the table that drives the mixing bowl: where each segment ends, which frames sound,
 * what changes in the scene and which step follows. The playing itself is left to
 * KitchenSegmentClip.
 */
#include "stages/KitchenMixingBowl.h"

#include "platform/library/ClipRegistration.h"

namespace tov {
namespace {

const ClipRegistration<KitchenMixingBowl> registration{"KitchenMixingBowl",
                                                       {.sounds = {"mix", "dsound", "mixer"}}};

using S = StageSounds;
using O = KitchenSegmentClip::Owner;
using K = KitchenSteps;
constexpr double kNext = 800;

KitchenSegmentClip::Segment emptied(int last, KitchenSegmentClip::Sound sound, std::vector<int> frames,
                                    const char* bowl, KitchenSegmentClip::Step next) {
    // Frame 4 follows the frame 3 on which KitchenScene puts a bowl when it is lifted.
    return {last, sound, std::move(frames), {{O::Panel, bowl, 4}}, false, next, kNext, false};
}

}  // namespace

const std::vector<KitchenSegmentClip::Segment>& KitchenMixingBowl::segments() {
    // The rows stand in timeline order, and a row's sound frames lie after the row before it ends:
    // 77, 98 and 114 fall between 58 and 127. Keep both when changing a number.
    static const std::vector<Segment> table = {
        emptied(26, &S::mixsound, {11}, "bowlmc12", &K::sttepthree42),
        emptied(58, &S::mixsound, {37}, "bowlmc13", &K::sttepthree43),
        emptied(127, &S::dressupsound, {77, 98, 114}, "bowlmc14", &K::sttepthree44),
        // bowl13: the spoon comes into the hand and the guide shows where to stir.
        {kStirFirst, nullptr, {}, {{O::Scene, "arrowMc", 65}}, false, &K::sttepthree52, 0, false},
        {kStirLast,
         &S::mixersound,
         {129, 133, 138, 143, 148, 153, 158, 163, 168, 172, 175},
         {},
         false,
         &K::sttepthree45,
         kNext,
         true},
    };
    return table;
}

KitchenMixingBowl::KitchenMixingBowl(const LinkedSymbol& symbol) : KitchenSegmentClip(symbol, segments()) {}

}  // namespace tov
