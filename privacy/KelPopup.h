#pragma once
#include "platform/core/Sprite.h"
#include "privacy/IPopupElement.h"
#include "privacy/ScriptProperties.h"

namespace tov {

// The container of the current popup: every element of the popup is its child. Its origin
// is the centre of the stage.
class KelPopup : public Sprite, public ScriptProperties, public IPopupElement {
public:
    KelPopup();
    // Removes every child, the last added first.
    void dispose() override;
    IScriptObject& script() override { return *this; }

protected:
    std::shared_ptr<IScriptObject> namedChild(std::string_view name) override;
};

}  // namespace tov
