#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/MovieClip.h"

namespace tov {

// The drawn clips of the consent popups, symbols of the shared library (assets/library/consent.json)
// with their named children: McParentsTask (txt_task, txt_X, txt_wrong, b0..b5 each with txt),
// McAge9 (b0..b9, bb, txt_age), McAge20 (b0..b19, bb, txt_age), McScroll (btnUp, btnDown, txt),
// McBgCover, BtnMainPrivacy and BtnMainConsent. Registration points are top-left, except the two
// round main buttons' and the cover's (centre). The asset check holds the library to these names.
class ConsentClips {
public:
    // A new instance named after its symbol; the main buttons show the hand cursor. Null for a name
    // that is none of the above, and (logged) when no library is installed.
    static std::shared_ptr<MovieClip> make(std::string_view linkageName);
    // The name of a numbered button: "b" and the number.
    static std::string buttonName(int number);
};

}  // namespace tov
