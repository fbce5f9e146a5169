/*
 * Supplies the table that drives the pan through its ingredients and the final stir. Each row ties
 * a stretch of the timeline to its sounds, to the clip that was used up and to the scene's next
 * step, so the order of cooking is set here as much as in KitchenScene.
 */
#include "stages/KitchenPan.h"

#include "platform/library/ClipRegistration.h"

namespace tov {
namespace {

const ClipRegistration<KitchenPan> registration{"KitchenPan", {.sounds = {"mix", "dsound", "cut", "mixer"}}};

using S = StageSounds;
using O = KitchenSegmentClip::Owner;
using K = KitchenSteps;
constexpr double kNext = 500;
constexpr double kAfterPraise = 3000;

KitchenSegmentClip::Segment ingredient(int last, KitchenSegmentClip::Sound sound, std::vector<int> frames,
                                       KitchenSegmentClip::Change used, KitchenSegmentClip::Step next,
                                       bool praise = false) {
    // A praised ingredient waits 3000 before the next step instead of 500, which leaves time for
    // the praise.
    return {last, sound, std::move(frames), {used}, praise, next, praise ? kAfterPraise : kNext, false};
}

}  // namespace

const std::vector<KitchenSegmentClip::Segment>& KitchenPan::segments() {
    // Rows follow the timeline, and each one's sound frames lie between the previous end and its
    // own, as 208 does between 198 and 221. The rows opt01 and opt02 come back several times, so
    // the step after them differs by place. The third, seventh and eleventh ingredients are
    // praised. The last row is stirred by the player's moves, 584 - 532 = 52 of them.
    static const std::vector<Segment> table = {
        ingredient(26, &S::mixsound, {10}, {O::Panel, "opt01"}, &K::sttepthree18),
        ingredient(115, &S::dressupsound, {62, 78, 93}, {O::Panel, "opt02"}, &K::sttepthree19),
        ingredient(198, &S::mixsound, {142}, {O::Scene, "opt03"}, &K::sttepthree20, true),
        ingredient(221, &S::mixsound, {208}, {O::Panel, "opt01"}, &K::sttepthree18),
        ingredient(252, &S::mixsound, {233}, {O::Panel, "opt02"}, &K::sttepthree22),
        ingredient(284, &S::mixsound, {264}, {O::Panel, "opt01"}, &K::sttepthree18),
        ingredient(307, &S::mixsound, {294}, {O::Panel, "opt02"}, &K::sttepthree24, true),
        ingredient(330, &S::mixsound, {316}, {O::Panel, "opt01"}, &K::sttepthree26),
        ingredient(391, &S::cutsound, {337, 349, 365, 379}, {O::Scene, "opt04"}, &K::sttepthree27),
        ingredient(449, &S::cutsound, {396, 411, 423, 433}, {O::Scene, "opt05"}, &K::sttepthree18),
        ingredient(531, &S::dressupsound, {478, 497, 513}, {O::Panel, "opt02"}, &K::sttepthree28, true),
        // bowl13: the spoon comes into the hand and the guide shows where to stir.
        {kStirFirst, nullptr, {}, {{O::Scene, "arrowMc", 64}}, false, &K::sttepthree52, 0, false},
        {kStirLast, &S::mixersound, {534, 542, 550, 557, 565, 573}, {}, false, &K::sttepthree29, kNext, true},
    };
    return table;
}

KitchenPan::KitchenPan(const LinkedSymbol& symbol) : KitchenSegmentClip(symbol, segments()) {}

}  // namespace tov
