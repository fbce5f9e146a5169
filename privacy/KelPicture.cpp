/*
 * Keeps one Bitmap child and swaps only its data, so showing another picture leaves the child list
 * alone.
 */
#include "privacy/KelPicture.h"

#include "privacy/KelPicBase.h"

namespace tov {

KelPicture::KelPicture() : bmp(std::make_shared<Bitmap>(nullptr, true)) {
    bmp->setName("bmp");
    addChild(bmp);
}

void KelPicture::setDefPic(const std::string& name) {
    // Drops the scale left by the previous picture before applySize() runs on the new one.
    bmp->setScaleX(1);
    bmp->setScaleY(1);
    bmp->setBitmapData(KelPicBase::INS().getPic(name));
    applySize();
}

void KelPicture::dispose() {
    bmp->setBitmapData(nullptr);
    KelEf::dispose();
}

}  // namespace tov
