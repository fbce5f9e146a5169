#pragma once
#include <optional>
#include <string_view>

#include "privacy/IScriptObject.h"

namespace tov {

// Dotted property paths ("x", "bg.defPic", "mc.btnUp.frameS") walked from an object. Every
// step before the last must reach a clip. A last step "frameS" or "frameP" sends the clip
// reached before it to the frame named by the value, stopped or playing.
class PropertyPath {
public:
    // False when a step or the property does not exist; nothing is changed then.
    static bool set(IScriptObject& root, std::string_view path, const PopupValue& value);
    static std::optional<PopupValue> get(IScriptObject& root, std::string_view path);
    // A value as a frame: a number, or a text of digits, is a frame number; other texts are labels.
    static std::optional<FrameRef> frameOf(const PopupValue& value);
};

}  // namespace tov
