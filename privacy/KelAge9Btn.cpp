#include "privacy/KelAge9Btn.h"

#include "platform/render/TextField.h"
#include "privacy/ConsentClips.h"

namespace tov {

bool KelAge9Btn::setUpButtons() {
    for (int n = 9; n >= 0; --n) {
        const std::string name = ConsentClips::buttonName(n);
        auto key = mc->getChild<DisplayObjectContainer>(name);
        if (!key) return false;
        // The digit is the character after "b" in the key's name.
        const char digit = name[1];
        if (auto txt = key->getChild<TextField>("txt")) txt->setText(std::string(1, digit));
        onPressOf(*key, [this, digit] {
            _entry.digit(digit);
            refresh();
        });
    }
    return true;
}

}  // namespace tov
