#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/core/Sprite.h"
#include "platform/render/TextField.h"

namespace tov {

// The drawn notice bar: the strip `bg` (its top edge at the origin, centred on x 0), the
// notice field `txt`, the transparent press area `link` laid over the link text, and the
// Okay button `btnOk`, whose label field is btnOk.txt.txt.
class McPrivacyBottomBar : public MovieClip {
public:
    static constexpr double kTextLeft = -610;
    static constexpr double kTextWidth = 880;
    static constexpr double kOkX = 470;

    McPrivacyBottomBar();

    DisplayObject::Ptr bg;
    std::shared_ptr<TextField> txt;
    std::shared_ptr<Sprite> link;
    std::shared_ptr<MovieClip> btnOk;
    // btnOk.txt.txt
    std::shared_ptr<TextField> okLabel;
};

}  // namespace tov
