/*
 * Ties the drawn parts of the notice bar to typed members and sets which of them take the pointer.
 */
#include "privacy/McPrivacyBottomBar.h"

#include "platform/core/Shape.h"
#include "platform/library/ClipRegistration.h"

namespace tov {
namespace {

// The names match those the constructor looks up, so a renamed part has to change in both places.
const ClipRegistration<McPrivacyBottomBar> registration{
    McPrivacyBottomBar::kLinkage, {.children = {"bg", "txt", "link", "btnOk", "btnOk.txt.txt"}}};

}  // namespace

// okLabel is found through btnOk, so btnOk must stay declared before it: members are initialised
// in the order of their declaration.
McPrivacyBottomBar::McPrivacyBottomBar(const LinkedSymbol& symbol)
    : MovieClip(symbol.timeline, symbol.factory),
      bg(PrivacyDrawing::part<DisplayObject, Shape>(*this, "bg")),
      txt(PrivacyDrawing::part<TextField>(*this, "txt")),
      link(PrivacyDrawing::part<MovieClip>(*this, "link")),
      btnOk(PrivacyDrawing::part<MovieClip>(*this, "btnOk")),
      okLabel(PrivacyDrawing::part<TextField>(*PrivacyDrawing::part<MovieClip>(*btnOk, "txt"), "txt")) {
    setName(kLinkage);
    // Link events come from the field itself; the pointer reaches the field's link text.
    txt->setMouseEnabled(true);
    link->setButtonMode(true);
    btnOk->setButtonMode(true);
    // A press on the label then counts as one on the button itself.
    btnOk->setMouseChildren(false);
}

}  // namespace tov
