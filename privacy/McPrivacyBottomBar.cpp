#include "privacy/McPrivacyBottomBar.h"

#include "privacy/PrivacyArt.h"

namespace tov {
namespace {

std::shared_ptr<TextField> field(const char* name, std::uint32_t color, TextAlign align) {
    auto tf = std::make_shared<TextField>();
    tf->setName(name);
    TextFormat format;
    format.font = "Noto Sans";
    format.size = 30;
    format.bold = true;
    format.color = color;
    format.align = align;
    tf->setDefaultTextFormat(format);
    tf->setMultiline(true);
    tf->setMouseEnabled(false);
    return tf;
}

}  // namespace

McPrivacyBottomBar::McPrivacyBottomBar()
    : bg(PrivacyArt::piece("bar")),
      txt(field("txt", 0xFFF8EE, TextAlign::Left)),
      link(std::make_shared<Sprite>()),
      btnOk(std::make_shared<MovieClip>()),
      okLabel(field("txt", 0xFFFFFF, TextAlign::Center)) {
    setName("McPrivacyBottomBar");
    bg->setName("bg");
    addChild(bg);
    txt->setBoxSize(kTextWidth, 200);
    txt->setPosition(kTextLeft, 0);
    // Link events come from the field itself; the pointer reaches the field's link text.
    txt->setMouseEnabled(true);
    addChild(txt);

    link->setName("link");
    link->graphics().beginFill(0xFFFFFF, 0);
    link->graphics().drawRect(0, 0, 1, 1);
    link->graphics().endFill();
    link->setButtonMode(true);
    addChild(link);

    btnOk->setName("btnOk");
    btnOk->addChild(PrivacyArt::piece("ok"));
    auto labelHolder = std::make_shared<MovieClip>();
    labelHolder->setName("txt");
    // Fitting centres the label on half its box; the holder puts that centre on the button's face.
    okLabel->setBoxSize(150, 56);
    labelHolder->setPosition(-75, -26);
    labelHolder->addChild(okLabel);
    btnOk->addChild(labelHolder);
    btnOk->setButtonMode(true);
    btnOk->setMouseChildren(false);
    btnOk->setX(kOkX);
    addChild(btnOk);
}

}  // namespace tov
