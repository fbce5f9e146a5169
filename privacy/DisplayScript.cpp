/*
 * Connects display objects to the popup scripts by binding property names to getters and setters
 * that work on the live object. Children are looked up by name when asked for and wrapped in a
 * view of their own if they are not script objects already. Frame jumps go through one static
 * check that other script objects can share.
 */
#include "privacy/DisplayScript.h"

#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/MovieClip.h"
#include "platform/render/TextField.h"

namespace tov {

DisplayScript::DisplayScript(DisplayObject& object, std::shared_ptr<DisplayObject> keep)
    : _object(object), _keep(std::move(keep)) {
    bindDisplay(*this, object);
    // A text field binds width and height a second time, now reading the size of its box.
    if (auto* field = dynamic_cast<TextField*>(&object)) {
        bindText(
            "text", [field] { return field->text(); }, [field](const std::string& v) { field->setText(v); });
        bindNumber(
            "width", [field] { return field->boxWidth(); }, [field](double v) { field->setWidth(v); });
        bindNumber(
            "height", [field] { return field->boxHeight(); }, [field](double v) { field->setHeight(v); });
    }
}

// The bound functions hold a reference to the object, not a share in it, so it must live as long
// as props is used.
void DisplayScript::bindDisplay(ScriptProperties& props, DisplayObject& o) {
    props.bindNumber(
        "x", [&o] { return o.x(); }, [&o](double v) { o.setX(v); });
    props.bindNumber(
        "y", [&o] { return o.y(); }, [&o](double v) { o.setY(v); });
    props.bindNumber(
        "scaleX", [&o] { return o.scaleX(); }, [&o](double v) { o.setScaleX(v); });
    props.bindNumber(
        "scaleY", [&o] { return o.scaleY(); }, [&o](double v) { o.setScaleY(v); });
    props.bindNumber(
        "rotation", [&o] { return o.rotation(); }, [&o](double v) { o.setRotation(v); });
    props.bindNumber(
        "alpha", [&o] { return o.alpha(); }, [&o](double v) { o.setAlpha(v); });
    props.bindBool(
        "visible", [&o] { return o.visible(); }, [&o](bool v) { o.setVisible(v); });
    props.bindNumber(
        "width", [&o] { return o.width(); }, [&o](double v) { o.setWidth(v); });
    props.bindNumber(
        "height", [&o] { return o.height(); }, [&o](double v) { o.setHeight(v); });
}

std::shared_ptr<IScriptObject> DisplayScript::childOf(const DisplayObject& parent, std::string_view name) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&parent);
    if (!container) return nullptr;
    DisplayObject::Ptr child = container->getChildByName(name);
    if (!child) return nullptr;
    if (auto scriptable = std::dynamic_pointer_cast<IScriptObject>(child)) return scriptable;
    // The reference is taken before child is moved: arguments have no fixed evaluation order, so
    // *child in the same call could read an emptied pointer.
    DisplayObject& object = *child;
    return std::make_shared<DisplayScript>(object, std::move(child));
}

bool DisplayScript::gotoFrameOf(DisplayObject& object, const FrameRef& frame, bool play) {
    auto* clip = dynamic_cast<MovieClip*>(&object);
    if (!clip) return false;
    // A positive number wins over the label. Both results pass the same range check, so with 10
    // frames a request for 12 returns false and the clip stays where it is.
    const int number = frame.number > 0 ? frame.number : clip->frameOfLabel(frame.label);
    if (number < 1 || number > clip->totalFrames()) return false;
    if (play) {
        clip->gotoAndPlay(number);
    } else {
        clip->gotoAndStop(number);
    }
    return true;
}

bool DisplayScript::gotoFrame(const FrameRef& frame, bool play) {
    return gotoFrameOf(_object, frame, play);
}

}  // namespace tov
