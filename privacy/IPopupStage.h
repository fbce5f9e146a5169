#pragma once
#include <functional>
#include <memory>
#include <string>

#include "privacy/IPopupElement.h"

namespace tov {

// The element kinds a popup script can make, by the prefix of an element's name.
enum class PopupElementKind { Ctrl, Picture, Vector, Text, Button, Scroll, ParentsTask, Age9Btn, Age20Btn };

// The display side of the popup interpreter: the controller's clip with its two main
// buttons, the shade behind popups and the container that holds a popup's elements.
class IPopupStage {
public:
    virtual ~IPopupStage() = default;
    // The popup container; the scripts reach it as "this".
    virtual std::shared_ptr<IPopupElement> container() = 0;
    // The controller clip as top-level parameters address it (btnMainConsent.scaleX).
    virtual IScriptObject& controller() = 0;
    // Makes an element, named, and adds it to the container.
    virtual std::shared_ptr<IPopupElement> makeElement(PopupElementKind kind, const std::string& name) = 0;
    // Puts the controller on top of its parent, then the shade and above it the container.
    virtual void showCover() = 0;
    // Takes the shade off the display.
    virtual void hideCover() = 0;
    // Runs tick once per frame until stopFrames.
    virtual void startFrames(std::function<void()> tick) = 0;
    virtual void stopFrames() = 0;
};

}  // namespace tov
