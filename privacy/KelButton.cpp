/*
 * Composes a background picture and a label, sizes the label from the background, and exposes both
 * to scripts as properties and as the children "txt" and "bg".
 */
#include "privacy/KelButton.h"

namespace tov {

KelButton::KelButton() : bg(std::make_shared<KelPicture>()), txt(std::make_shared<KelText>()) {
    bg->setName("bg");
    txt->setName("txt");
    addChild(bg);
    addChild(txt);
    // The picture comes first because the label's box and position are computed from its size.
    bg->setDefPic("BmpBtnHoney");
    const double boxHeight = DFL_SIZE + adt;
    txt->tf->setBoxSize(bg->width() * 0.9, boxHeight);
    txt->setPosition((bg->width() - txt->tf->boxWidth()) / 2, (bg->height() - boxHeight) / 2);
    txt->setTextSize(DFL_SIZE);
    txt->setColor("0x000000");
    txt->setAlign("center");
    txt->setText("Accept");

    bindText(
        "text", [this] { return txt->text(); }, [this](const std::string& v) { txt->setText(v); });
    bindWhole(
        "textSize", [this] { return static_cast<int>(txt->format().size.value_or(DFL_SIZE)); },
        [this](int v) { setTextSize(v); });
    bindText("textColor", nullptr, [this](const std::string& v) { txt->setColor(v); });
    bindText("color", nullptr, [this](const std::string& v) { bg->setColor(v); });
    bindChild("txt", [this] { return txt; });
    bindChild("bg", [this] { return bg; });
}

void KelButton::setTextSize(int size) {
    size = KelText::saneTextSize(size);
    const double boxHeight = size + adt;
    txt->setTextSize(size);
    txt->tf->setHeight(boxHeight);
    // With size 36 the box is 46 high; on a background 100 high, y is 3 + (100 - 46 - 10) / 2 =
    // 25.
    txt->setY(3 + (bg->height() - boxHeight - adt) / 2);
}

void KelButton::dispose() {
    // The children have their own press handlers, so each is disposed before the base.
    txt->dispose();
    bg->dispose();
    KelEf::dispose();
}

}  // namespace tov
