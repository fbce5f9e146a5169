#pragma once
#include "stages/KitchenSegmentClip.h"

namespace tov {

// The mixing bowl (panMc's bowlmc11 on page 5): three ingredient bowls and bowl13 are emptied into
// it, one played segment each, from 1 to 128; the spoon stirs it from 128 to 179 (51 counted
// moves); 180 shows it being picked up to fill the serving dish.
class KitchenMixingBowl : public KitchenSegmentClip {
public:
    explicit KitchenMixingBowl(const LinkedSymbol& symbol);

    static const std::vector<Segment>& segments();
    static constexpr int kStirFirst = 128;
    static constexpr int kStirLast = 179;
    static constexpr int kTaken = 180;
};

}  // namespace tov
