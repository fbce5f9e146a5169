#pragma once
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/MovieClip.h"

namespace tov {

// The named parts of the promotion's drawn clips. A part the drawing lacks is made plain (and
// logged) in its place, so the code runs on, undrawn; the asset check names what is missing.
class DrawnPart {
public:
    // The part at the dotted path below clip as T; a new Plain in its place when it is missing.
    template <class T, class Plain = T>
    static std::shared_ptr<T> of(DisplayObjectContainer& clip, const std::string& path) {
        if (auto found = clip.getDescendant<T>(path)) return found;
        Log::write("[KELVARO] the drawing has no part \"" + path + "\"; a plain one stands in");
        DisplayObjectContainer* parent = &clip;
        const auto cut = path.rfind('.');
        if (cut != std::string::npos) parent = of<MovieClip>(clip, path.substr(0, cut)).get();
        auto made = std::make_shared<Plain>();
        made->setName(cut == std::string::npos ? path : path.substr(cut + 1));
        parent->addChild(made);
        return made;
    }
};

}  // namespace tov
