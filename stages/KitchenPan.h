#pragma once
#include "stages/KitchenSegmentClip.h"

namespace tov {

// The pan on the stove (panMc's panmc1 on page 3): twelve ingredients go in, one played segment
// each, from 1 to 532; the spoon stirs it from 532 to 584 (52 counted moves); 585 shows the stove
// without it, the pan being in the hand. The end of each segment steps the row or the single
// ingredient that went in and calls the scene's next offer.
class KitchenPan : public KitchenSegmentClip {
public:
    explicit KitchenPan(const LinkedSymbol& symbol);

    static const std::vector<Segment>& segments();
    static constexpr int kStirFirst = 532;
    static constexpr int kStirLast = 584;
    static constexpr int kTaken = 585;
};

}  // namespace tov
