#pragma once
#include "privacy/KelAgeBtns.h"

namespace tov {

// The age button row: b0..b19 offer the ages 19 down to 0 ("18+" for 18); a choice replaces
// the entry and bb clears it.
class KelAge20Btn : public KelAgeBtns {
public:
    KelAge20Btn() : KelAgeBtns(AgeEntry::Mode::Row, "McAge20") {}

protected:
    bool setUpButtons() override;
};

}  // namespace tov
