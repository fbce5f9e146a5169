/*
 * Registers the picker's box with its named children and holds it still, because its frames are
 * states.
 */
#include "localization/LocComboBoxMc.h"

#include "platform/library/ClipRegistration.h"

namespace tov {
namespace {

const ClipRegistration<LocComboBoxMc> registration{LocComboBoxMc::kLinkage, {.children = {"flag", "txt"}}};

}  // namespace

LocComboBoxMc::LocComboBoxMc(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    stop();
}

}  // namespace tov
