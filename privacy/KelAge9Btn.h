#pragma once
#include "privacy/KelAgeBtns.h"

namespace tov {

// The age keypad: digit keys b0..b9 enter up to two digits, bb takes the last one back.
class KelAge9Btn : public KelAgeBtns {
public:
    KelAge9Btn() : KelAgeBtns(AgeEntry::Mode::Keypad, "McAge9") {}

protected:
    bool setUpButtons() override;
};

}  // namespace tov
