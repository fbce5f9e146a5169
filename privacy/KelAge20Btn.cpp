/*
 * Labels the row's buttons and makes a press enter that button's own label as the age; buttons
 * absent from the clip are skipped.
 */
#include "privacy/KelAge20Btn.h"

#include "platform/render/TextField.h"
#include "privacy/ConsentClips.h"

namespace tov {

bool KelAge20Btn::setUpButtons() {
    for (int n = 19; n >= 0; --n) {
        auto button = mc->getChild<DisplayObjectContainer>(ConsentClips::buttonName(n));
        if (!button) continue;
        auto txt = button->getChild<TextField>("txt");
        if (txt) txt->setText(AgeEntry::rowLabel(n));
        // The label is read at press time, not when wired.
        onPressOf(*button, [this, txt] {
            _entry.choose(txt ? txt->text() : std::string());
            refresh();
        });
    }
    return true;
}

}  // namespace tov
