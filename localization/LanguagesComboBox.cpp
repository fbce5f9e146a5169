#include "localization/LanguagesComboBox.h"

#include "localization/Localization.h"
#include "localization/LocalizationRoot.h"
#include "localization/McComboBox.h"
#include "platform/core/Event.h"

namespace tov {

LanguagesComboBox::LanguagesComboBox(const LinkedSymbol& symbol)
    : MovieClip(symbol.timeline, symbol.factory) {
    addFrameScript(1, [this] {
        stop();
        take();
    });
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        if (_waiting) take();
    });
}

bool LanguagesComboBox::holdsPicker() const {
    return numChildren() == 1 && dynamic_cast<McComboBox*>(getChildAt(0).get());
}

void LanguagesComboBox::take() {
    if (holdsPicker()) return;
    LocalizationRoot* root = LocalizationRoot::of(*this);
    Localization* loc = root ? root->LOC() : nullptr;
    // Built inside a screen that is not on the root yet: the picker comes once it is.
    _waiting = !loc;
    if (!loc) return;
    auto picker = loc->mcComboBox();
    if (!picker) return;
    removeChildren();
    addChild(picker);
}

}  // namespace tov
