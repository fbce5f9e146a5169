#pragma once
#include "privacy/IScriptObject.h"

namespace tov {

// Something the popup interpreter makes, registers by name and disposes with its popup.
class IPopupElement {
public:
    virtual ~IPopupElement() = default;
    // Removes the element's handlers and drops what it holds.
    virtual void dispose() = 0;
    // The element as the scripts address it.
    virtual IScriptObject& script() = 0;
};

}  // namespace tov
