/*
 * Resolves a dotted path by stepping from clip to clip, then reads or writes the last name on the
 * object reached. set() and get() share the walk; only set() treats a frame step specially.
 */
#include "privacy/PropertyPath.h"

#include <memory>

namespace tov {
namespace {

// Walks every step but the last. Returns the object that holds the last step (keeping
// intermediate clips alive through owner) or null when a step reaches no clip.
IScriptObject* ownerOf(IScriptObject& root, std::string_view path, std::string_view& last,
                       std::shared_ptr<IScriptObject>& owner) {
    IScriptObject* current = &root;
    std::size_t from = 0;
    // For "mc.btnUp.frameS" the loop steps to mc, then btnUp, and leaves "frameS" as last. A path
    // without a dot skips the loop and stays at root, with owner null.
    for (std::size_t dot; (dot = path.find('.', from)) != std::string_view::npos; from = dot + 1) {
        // Assigning owner releases the previous clip and holds the new one, so current stays valid
        // after the return as long as the caller keeps owner.
        owner = current->step(path.substr(from, dot - from));
        if (!owner) return nullptr;
        current = owner.get();
    }
    last = path.substr(from);
    return current;
}

bool isFrameStep(std::string_view step) {
    return step == "frameS" || step == "frameP";
}

}  // namespace

std::optional<FrameRef> PropertyPath::frameOf(const PopupValue& value) {
    if (value.isNumber() || value.isWhole()) {
        // Frames count from 1, so 0 and negative numbers name no frame.
        const int number = value.toWhole();
        return number >= 1 ? std::optional<FrameRef>(FrameRef{number, {}}) : std::nullopt;
    }
    if (!value.isText() || value.textForm().empty()) return std::nullopt;
    const std::string text = value.textForm();
    // "12" becomes frame 12 and "0" no frame, while "-1" holds a non-digit and is taken as a
    // label. Labels carry the number 0.
    if (text.find_first_not_of("0123456789") == std::string::npos)
        return frameOf(PopupValue::whole(value.toWhole()));
    return FrameRef{0, text};
}

bool PropertyPath::set(IScriptObject& root, std::string_view path, const PopupValue& value) {
    std::string_view last;
    std::shared_ptr<IScriptObject> keep;
    IScriptObject* owner = ownerOf(root, path, last, keep);
    if (!owner) return false;
    // The length test asks whether a clip was stepped to first. A bare "frameS" is therefore set
    // as an ordinary property of root.
    if (isFrameStep(last) && path.size() > last.size()) {
        const auto frame = frameOf(value);
        return frame && owner->gotoFrame(*frame, last == "frameP");
    }
    return owner->setProperty(last, value);
}

std::optional<PopupValue> PropertyPath::get(IScriptObject& root, std::string_view path) {
    std::string_view last;
    std::shared_ptr<IScriptObject> keep;
    IScriptObject* owner = ownerOf(root, path, last, keep);
    return owner ? owner->property(last) : std::nullopt;
}

}  // namespace tov
