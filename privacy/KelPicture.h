#pragma once
#include <memory>

#include "platform/render/Bitmap.h"
#include "privacy/KelArtElement.h"

namespace tov {

// One stored bitmap of the picture store, resizable and tintable.
class KelPicture : public KelArtElement {
public:
    KelPicture();
    // Shows the stored bitmap of that name (an empty picture when the store lacks it).
    void setDefPic(const std::string& name) override;
    void dispose() override;

    std::shared_ptr<Bitmap> bmp;

protected:
    DisplayObject* shown() const override { return bmp.get(); }
};

}  // namespace tov
