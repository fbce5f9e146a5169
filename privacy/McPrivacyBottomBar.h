#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "platform/render/TextField.h"
#include "privacy/PrivacyDrawing.h"

namespace tov {

// The drawn notice bar (symbol McPrivacyBottomBar): the strip `bg` (its top edge at the origin,
// centred on x 0), the notice field `txt`, the press area `link` laid over the link text (a
// faint highlight), and the Okay button `btnOk`, whose label field is btnOk.txt.txt.
class McPrivacyBottomBar : public MovieClip {
public:
    static constexpr const char* kLinkage = "McPrivacyBottomBar";

    explicit McPrivacyBottomBar(const LinkedSymbol& symbol = PrivacyDrawing::symbol(kLinkage));

    DisplayObject::Ptr bg;
    std::shared_ptr<TextField> txt;
    std::shared_ptr<MovieClip> link;
    std::shared_ptr<MovieClip> btnOk;
    // btnOk.txt.txt
    std::shared_ptr<TextField> okLabel;
};

}  // namespace tov
