#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/MovieClip.h"

namespace tov {

// The drawn clips of the consent popups, built from the consent art with their named children:
// McParentsTask (txt_task, txt_X, txt_wrong, b0..b5 each with txt), McAge9 (b0..b9, bb, txt_age),
// McAge20 (b0..b19, bb, txt_age), McScroll (btnUp, btnDown, txt), McBgCover, BtnMainPrivacy and
// BtnMainConsent. Registration points are top-left, except the two round main buttons (centre).
class ConsentClips {
public:
    // Null for a name that is none of the above.
    static std::shared_ptr<MovieClip> make(std::string_view linkageName);
    // The name of a numbered button: "b" and the number.
    static std::string buttonName(int number);
};

}  // namespace tov
