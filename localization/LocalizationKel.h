#pragma once
#include <string>

#include "localization/Localization.h"

namespace tov {

// The cross-promotion package's localization manager: the same manager without a language
// picker (the two picker arguments are accepted and not used), its own start-up line, and a
// way to take a field off the area re-fitting list.
class LocalizationKel : public Localization {
public:
    explicit LocalizationKel(int columns = 3, std::string alignment = MENU_ALIGNMENT_CENTER)
        : Localization(Flavour{"[LocalizationKel v1.73]", false}, columns, std::move(alignment)) {}

    using Localization::removeFieldFromRedrawList;
};

}  // namespace tov
