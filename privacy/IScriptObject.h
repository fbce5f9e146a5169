#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "privacy/PopupValue.h"

namespace tov {

// A frame named by number (from 1) or, when number is 0, by label.
struct FrameRef {
    int number = 0;
    std::string label;
};

// Something a popup script reaches by name: an element, a drawn clip or the controller.
// Property values arrive as PopupValue and each property converts them to its own type.
class IScriptObject {
public:
    virtual ~IScriptObject() = default;
    // False when the object has no such writable property.
    virtual bool setProperty(std::string_view name, const PopupValue& value) = 0;
    // Nullopt when the object has no such readable property.
    virtual std::optional<PopupValue> property(std::string_view name) const = 0;
    // The named property or child when it is a clip, else null.
    virtual std::shared_ptr<IScriptObject> step(std::string_view name) = 0;
    // Sends a clip to a frame and stops or plays there; false when it has no such frame.
    virtual bool gotoFrame(const FrameRef& frame, bool play) = 0;
};

}  // namespace tov
