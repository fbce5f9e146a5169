#pragma once
#include <memory>
#include <string_view>

#include "platform/core/DisplayObject.h"
#include "privacy/ScriptProperties.h"

namespace tov {

// Makes any display object reachable by the popup scripts: its ordinary properties (x, y,
// scaleX, scaleY, rotation, alpha, visible, width, height), the text of a text field, its
// named children, and its frames when it is a movie clip.
class DisplayScript : public ScriptProperties {
public:
    // keep holds the object alive when the script view outlives other owners.
    explicit DisplayScript(DisplayObject& object, std::shared_ptr<DisplayObject> keep = nullptr);

    bool gotoFrame(const FrameRef& frame, bool play) override;

    static void bindDisplay(ScriptProperties& props, DisplayObject& object);
    // The named child as a script object: itself when it is one, else a view of it; or null.
    static std::shared_ptr<IScriptObject> childOf(const DisplayObject& parent, std::string_view name);
    // Sends a movie clip to a frame; false for other objects and for missing frames.
    static bool gotoFrameOf(DisplayObject& object, const FrameRef& frame, bool play);

protected:
    std::shared_ptr<IScriptObject> namedChild(std::string_view name) override {
        return childOf(_object, name);
    }

private:
    DisplayObject& _object;
    std::shared_ptr<DisplayObject> _keep;
};

}  // namespace tov
