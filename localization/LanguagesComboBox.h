#pragma once
#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

// The drawn holder of the language picker, placed on a screen: on its first frame it stops
// and, once it is below the root scene, swaps its own drawing for the root's picker. A holder
// shown later takes the picker over from the one before.
class LanguagesComboBox : public MovieClip {
public:
    static constexpr const char* kLinkage = "LanguagesComboBox";

    explicit LanguagesComboBox(const LinkedSymbol& symbol);

    bool holdsPicker() const;

private:
    void take();

    bool _waiting = false;
};

}  // namespace tov
