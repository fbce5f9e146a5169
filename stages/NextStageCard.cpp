/*
 * Draws a shaded panel over the whole stage with a framed card in the middle, once, in the
 * constructor, and leaves it hidden. A hand-over is then added to the recorded list, its label
 * replaces the card's text and the panel is shown. uncover() only dispatches the event and leaves
 * the card visible.
 */
#include "stages/NextStageCard.h"

#include "platform/core/Stage.h"
#include "stages/TranstionEvent.h"

namespace tov {
namespace {

constexpr std::uint32_t kShade = 0x3B2A5C;
constexpr std::uint32_t kCard = 0xFFF4DC;
constexpr std::uint32_t kFrame = 0xF29A3A;

}  // namespace

NextStageCard::NextStageCard() : _title(std::make_shared<TextField>()) {
    setVisible(false);
    Graphics& g = graphics();
    g.beginFill(kShade, 0.85);
    g.drawRect(0, 0, Stage::kWidth, Stage::kHeight);
    g.endFill();
    g.lineStyle(10, kFrame);
    g.beginFill(kCard);
    g.drawRoundRect(340, 234, 600, 300, 60, 60);
    g.endFill();
    TextFormat format;
    format.size = 44;
    format.bold = true;
    format.color = 0x6B3FA0;
    format.align = TextAlign::Center;
    _title->setDefaultTextFormat(format);
    _title->setBoxSize(560, 200);
    _title->setPosition(360, 300);
    _title->setWordWrap(true);
    _title->setMouseEnabled(false);
    addChild(_title);
}

void NextStageCard::work(const std::string& label, int frame, int stage) {
    _handovers.push_back({label, frame, stage});
    _title->setText("Next stage\n" + label);
    setVisible(true);
    // The card may have no parent yet; the hand-over is recorded all the same.
    if (parent()) parent()->bringToTop(this);
}

void NextStageCard::uncover() {
    dispatchEvent(TranstionEvent::FULL_OUT);
}

}  // namespace tov
