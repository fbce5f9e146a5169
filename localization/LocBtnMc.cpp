/*
 * Registers the language button with its named children and wraps its name field for text
 * placement when first asked.
 */
#include "localization/LocBtnMc.h"

#include "platform/library/ClipRegistration.h"

namespace tov {
namespace {

const ClipRegistration<LocBtnMc> registration{LocBtnMc::kLinkage, {.children = {"txt", "msk", "flag"}}};

}  // namespace

LocBtnMc::LocBtnMc(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    stop();
}

std::shared_ptr<TextFieldLocField> LocBtnMc::nameField() {
    if (!_nameField) {
        // Without a txt child nothing is kept, so a later call looks again.
        if (auto field = txt()) _nameField = std::make_shared<TextFieldLocField>(field);
    }
    return _nameField;
}

}  // namespace tov
