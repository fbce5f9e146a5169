#include "privacy/McPolicy.h"

#include <algorithm>

#include "platform/core/MouseEvent.h"
#include "platform/core/Stage.h"
#include "privacy/PrivacyArt.h"

namespace tov {
namespace {

std::shared_ptr<MovieClip> drawnClip(const char* name, const char* art, double x, double y) {
    auto clip = std::make_shared<MovieClip>();
    clip->setName(name);
    clip->addChild(PrivacyArt::piece(art));
    clip->setPosition(x, y);
    return clip;
}

std::shared_ptr<TextField> label(const char* name, const char* text, double y, double size) {
    auto tf = std::make_shared<TextField>();
    tf->setName(name);
    TextFormat format;
    format.font = "Noto Sans";
    format.size = size;
    format.bold = true;
    format.color = 0xFFF8EE;
    format.align = TextAlign::Center;
    tf->setDefaultTextFormat(format);
    tf->setBoxSize(900, size * 1.5);
    tf->setPosition(-450, y);
    tf->setText(text);
    return tf;
}

std::shared_ptr<TextField> rulesField() {
    auto tf = std::make_shared<TextField>();
    tf->setName("txt");
    TextFormat format;
    format.font = "Noto Sans";
    format.size = 26;
    format.color = 0x5A3B2E;
    format.align = TextAlign::Left;
    tf->setDefaultTextFormat(format);
    tf->setMultiline(true);
    tf->setWordWrap(true);
    tf->setMouseEnabled(false);
    tf->setBoxSize(McPolicy::kTextWidth, 100);
    tf->setPosition(McPolicy::kTextLeft, McPolicy::kTextTop);
    return tf;
}

}  // namespace

McPolicy::McPolicy()
    : txt(rulesField()),
      btnScroll(drawnClip("btnScroll", "knob", 548, kKnobTop)),
      btnClose(drawnClip("btnClose", "close", 522, -326)) {
    setName("McPolicy");
    addChild(PrivacyArt::piece("shade"));
    addChild(PrivacyArt::piece("card"));
    addChild(txt);
    addChild(PrivacyArt::piece("band_top"));
    addChild(PrivacyArt::piece("band_bottom"));
    addChild(label("title", "Privacy Rules", -382, 26));
    addChild(label("hint", "Drag the text up and down to read it all", 318, 26));
    addChild(PrivacyArt::piece("track"));
    addChild(btnScroll);
    btnClose->setButtonMode(true);
    addChild(btnClose);
    _top = txt->y();
}

McPolicy::~McPolicy() {
    disposeScrolling();
}

void McPolicy::show(DisplayObject& container) {
    Stage* stage = container.stage();
    if (!stage) return;
    stage->addChild(std::static_pointer_cast<DisplayObject>(shared_from_this()));
    const double scale = stage->stageHeight() / 768.0;
    setScaleX(scale);
    setScaleY(scale);
    setPosition(stage->stageWidth() / 2.0, stage->stageHeight() / 2.0);
    // Handlers go with hide(); every showing after it brings them back.
    if (!_frameListener) startScrolling(*stage);
}

void McPolicy::startScrolling(Stage& stage) {
    _stage = &stage;
    _frameListener = addEventListener(Event::ENTER_FRAME, [this](Event&) { scrollTick(); });
    _pressListener = addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onPress(e); });
    _releaseListener = stage.addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { _pressed = false; });
}

void McPolicy::hide() {
    disposeScrolling();
    if (parent()) parent()->removeChild(this);
}

void McPolicy::disposeScrolling() {
    if (_frameListener) removeEventListener(Event::ENTER_FRAME, _frameListener);
    if (_pressListener) removeEventListener(MouseEvent::MOUSE_DOWN, _pressListener);
    if (_releaseListener && _stage) _stage->removeEventListener(MouseEvent::MOUSE_UP, _releaseListener);
    _frameListener = _pressListener = _releaseListener = 0;
    _stage = nullptr;
    _pressed = false;
}

void McPolicy::onPress(Event& event) {
    const DisplayObject* target = event.targetObject();
    if (target && btnClose->contains(target)) {
        hide();
        return;
    }
    event.stopPropagation();
    _pressed = true;
    _lastY = mouseY();
}

void McPolicy::scrollTick() {
    if (!_pressed) return;
    const double y = mouseY();
    const double dy = y - _lastY;
    _lastY = y;
    if (_lower >= _top) return;  // nothing below the window to scroll to
    txt->setY(std::clamp(txt->y() + dy, _lower, _top));
    btnScroll->setY(kKnobTop + (kKnobBottom - kKnobTop) * (txt->y() - _top) / (_lower - _top));
}

}  // namespace tov
