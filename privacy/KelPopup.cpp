/*
 * Registers itself as both the script object and the display object, so that a script can reach
 * the popup and, by name, its children.
 */
#include "privacy/KelPopup.h"

#include "privacy/DisplayScript.h"

namespace tov {

KelPopup::KelPopup() {
    setName("curPopUp");
    DisplayScript::bindDisplay(*this, *this);
}

void KelPopup::dispose() {
    while (numChildren() > 0) removeChildAt(numChildren() - 1);
}

std::shared_ptr<IScriptObject> KelPopup::namedChild(std::string_view name) {
    return DisplayScript::childOf(*this, name);
}

}  // namespace tov
