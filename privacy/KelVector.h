#pragma once
#include "privacy/KelArtElement.h"

namespace tov {

// One vector drawing ("VecBgHoney" or "VecBgBlue"), made anew for each picture set,
// resizable and tintable. Its width and height read 0 while it shows no drawing.
class KelVector : public KelArtElement {
public:
    // Replaces the drawing; a name the store does not draw shows nothing.
    void setDefPic(const std::string& name) override;
    void dispose() override;

    DisplayObject::Ptr mc;

protected:
    DisplayObject* shown() const override { return mc.get(); }

private:
    void removeDrawing();
};

}  // namespace tov
