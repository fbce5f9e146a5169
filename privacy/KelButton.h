#pragma once
#include <memory>
#include <string>

#include "privacy/KelEf.h"
#include "privacy/KelPicture.h"
#include "privacy/KelText.h"

namespace tov {

// A background picture with a centred label above it. A new button shows "BmpBtnHoney" and
// "Accept" at DFL_SIZE in black; the label box is 0.9 of the background's width wide and
// the text size + adt high. Its width and height scale the whole button.
class KelButton : public KelEf {
public:
    static constexpr int DFL_SIZE = 36;

    KelButton();
    void dispose() override;
    // Label size s: the box becomes s + adt high, at y = 3 + (background height - box height - adt) / 2.
    void setTextSize(int size);

    std::shared_ptr<KelPicture> bg;
    std::shared_ptr<KelText> txt;
    int adt = 10;
};

}  // namespace tov
