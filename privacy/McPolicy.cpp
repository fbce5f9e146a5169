/*
 * Fills the panel's text field with the rules or the offline message, puts the panel on the stage
 * and scrolls the text while the pointer is held down. show() adds the listeners, and hide() or
 * the destructor takes them off. Between the two, onPress() starts a drag, scrollTick() moves the
 * text and the knob frame by frame, and a release on the stage ends the drag.
 */
#include "privacy/McPolicy.h"

#include <algorithm>
#include <vector>

#include "platform/core/MouseEvent.h"
#include "platform/core/Stage.h"
#include "platform/library/ClipRegistration.h"

namespace tov {
namespace {

const ClipRegistration<McPolicy> registration{McPolicy::kLinkage,
                                              {.children = {"txt", "btnScroll", "btnClose"}}};

}  // namespace

McPolicy::McPolicy(const LinkedSymbol& symbol)
    : MovieClip(symbol.timeline, symbol.factory),
      txt(PrivacyDrawing::part<TextField>(*this, "txt")),
      btnScroll(PrivacyDrawing::part<MovieClip>(*this, "btnScroll")),
      btnClose(PrivacyDrawing::part<MovieClip>(*this, "btnClose")) {
    setName(kLinkage);
    txt->setMouseEnabled(false);
    btnClose->setButtonMode(true);
    _top = txt->y();
}

McPolicy::~McPolicy() {
    disposeScrolling();
}

void McPolicy::showRules(const std::string& html) {
    _offline = false;
    txt->setY(kTextTop);
    txt->setHeight(kTextHeight);
    txt->setHtmlText(html);
    // Walks a copy of the runs, because setTextFormat() changes the formatting of the very text
    // they describe.
    for (const TextRun& run : std::vector<TextRun>(txt->runs())) {
        if (!run.format.url || run.format.url->empty()) continue;
        TextFormat link;
        link.bold = true;
        link.color = kLinkColor;
        txt->setTextFormat(link, static_cast<int>(run.begin), static_cast<int>(run.end));
    }
    txt->setHeight(txt->textHeight() + 100);
    // A text 1900 high gets a box of 2000 and a limit of -1600, so at the end of the scroll the
    // box's bottom edge stands at 400.
    setLowerLimit(400 - txt->boxHeight());
}

void McPolicy::showOffline() {
    _offline = true;
    TextFormat format = txt->defaultTextFormat();
    format.size = kOfflineSize;
    format.align = TextAlign::Center;
    txt->setText(kOfflineMessage);
    txt->setTextFormat(format);
    txt->setHeight(100);
    txt->setY(lowerLimit());
}

void McPolicy::show(DisplayObject& container) {
    Stage* stage = container.stage();
    if (!stage) return;
    // shared_from_this() needs the panel to be owned by a shared_ptr already.
    stage->addChild(std::static_pointer_cast<DisplayObject>(shared_from_this()));
    // A stage 1536 high gives a scale of 2 on both axes, whatever its width.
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
    // Zeroed ids make a second call harmless and let show() add the listeners again.
    _frameListener = _pressListener = _releaseListener = 0;
    _stage = nullptr;
    _pressed = false;
}

void McPolicy::onPress(Event& event) {
    const DisplayObject* target = event.targetObject();
    // A press on the close button or anything inside it hides the panel and never starts a drag.
    if (target && btnClose->contains(target)) {
        hide();
        return;
    }
    event.stopPropagation();
    _pressed = true;
    // Taken at the press, so the first tick counts movement from here and not from the last drag.
    _lastY = mouseY();
}

void McPolicy::scrollTick() {
    if (!_pressed) return;
    const double y = mouseY();
    const double dy = y - _lastY;
    _lastY = y;
    // Also keeps std::clamp's bounds in order and the division below from having a zero divisor.
    if (_lower >= _top) return;  // nothing below the window to scroll to
    txt->setY(std::clamp(txt->y() + dy, _lower, _top));
    // With a top of -340 and a limit of -1600, a text at -970 is halfway, which puts the knob at
    // 17.5.
    btnScroll->setY(kKnobTop + (kKnobBottom - kKnobTop) * (txt->y() - _top) / (_lower - _top));
}

}  // namespace tov
