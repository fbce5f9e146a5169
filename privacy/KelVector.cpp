/*
 * Shows one drawing from the picture store as its child, taking the old one away before it asks
 * for the next.
 */
#include "privacy/KelVector.h"

#include "privacy/KelPicBase.h"

namespace tov {

void KelVector::setDefPic(const std::string& name) {
    removeDrawing();
    mc = KelPicBase::INS().getVec(name);
    if (!mc) return;
    mc->setName("mc");
    addChild(mc);
    applySize();
}

void KelVector::removeDrawing() {
    // The drawing may have left this parent already.
    if (mc && mc->parent() == this) removeChild(mc.get());
    mc.reset();
}

void KelVector::dispose() {
    removeDrawing();
    KelEf::dispose();
}

}  // namespace tov
