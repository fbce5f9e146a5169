#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/Log.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

// The drawn clips of the privacy panel, the settings button and the notice bar come from the
// game's symbol library (assets/library/privacy.json). Without the library, or without the
// symbol, a clip is built empty and each part the code needs is made plain (logged), so the
// consent flow still works, undrawn.
class PrivacyDrawing {
public:
    // The symbol's frames and child factory; empty frames when it cannot be had.
    static LinkedSymbol symbol(const std::string& linkage);

    // The child of that name as T, or a new Fallback added to clip under that name.
    template <class T, class Fallback = T>
    static std::shared_ptr<T> part(DisplayObjectContainer& clip, std::string_view name) {
        if (auto found = clip.getChild<T>(name)) return found;
        Log::write("[PrivacyPolicy] the drawing \"" + clip.name() + "\" has no part \"" + std::string(name) +
                   "\"; a plain one stands in");
        auto made = std::make_shared<Fallback>();
        made->setName(std::string(name));
        clip.addChild(made);
        return made;
    }
};

}  // namespace tov
