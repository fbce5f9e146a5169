/*
 * Builds the rate dialog as one panel holding a dimming layer, a card, two texts and three rows
 * that can be clicked. The constructor puts the panel on the stage and the destructor takes it
 * off, so the dialog is visible for as long as its owner keeps the object. A click passes the
 * row's index to the callback and does not close the dialog; closing is left to the owner.
 */
#include "platform/device/SimulatedRatingDialog.h"

#include "platform/core/MouseEvent.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

constexpr double kCardW = 640, kCardH = 380;
// Centres the card on the stage; the other positions are offsets from this corner, in stage
// coordinates.
constexpr double kCardX = (Stage::kWidth - kCardW) / 2, kCardY = (Stage::kHeight - kCardH) / 2;
constexpr double kRowH = 56;

std::shared_ptr<TextField> text(const std::string& content, double x, double y, double w, double h,
                                double size, std::uint32_t color, bool bold) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = "Noto Sans";
    format.size = size;
    format.bold = bold;
    format.color = color;
    format.align = TextAlign::Left;
    field->setDefaultTextFormat(format);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setBoxSize(w, h);
    field->setX(x);
    field->setY(y);
    field->setText(content);
    field->setSelectable(false);
    // The label lies on top of its row, so it ignores the mouse and leaves the click to the row
    // beneath.
    field->setMouseEnabled(false);
    return field;
}

std::shared_ptr<Sprite> choiceRow(const std::string& label, int index) {
    auto row = std::make_shared<Sprite>();
    row->setName("choice" + std::to_string(index));
    row->setButtonMode(true);
    row->graphics().beginFill(index == 0 ? 0x1A73E8 : 0xF1F3F4);
    row->graphics().drawRoundRect(0, 0, kCardW - 64, kRowH - 8, 24, 24);
    row->graphics().endFill();
    row->addChild(text(label, 24, 8, kCardW - 112, kRowH - 16, 22, index == 0 ? 0xFFFFFF : 0x1A73E8, true));
    row->setX(kCardX + 32);
    // Rows are stacked up from the card's bottom: with a height of 380 and a pitch of 56 they
    // start at 196, 252 and 308 within the card. Each is 48 high, so the last ends at 356 and
    // leaves 24 free.
    row->setY(kCardY + kCardH - 3 * kRowH - 16 + index * kRowH);
    return row;
}

}  // namespace

SimulatedRatingDialog::SimulatedRatingDialog(std::shared_ptr<Stage> stage, const Texts& texts,
                                             std::function<void(int)> onChoice)
    : _panel(std::make_shared<Sprite>()) {
    _panel->setName(kName);
    auto& g = _panel->graphics();
    g.beginFill(0x000000, 0.5);
    g.drawRect(0, 0, Stage::kWidth, Stage::kHeight);
    g.endFill();
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(kCardX, kCardY, kCardW, kCardH, 28, 28);
    g.endFill();
    _panel->addChild(text(texts.title, kCardX + 32, kCardY + 24, kCardW - 64, 44, 28, 0x202124, true));
    _panel->addChild(text(texts.message, kCardX + 32, kCardY + 74, kCardW - 64, 110, 20, 0x5F6368, false));
    for (int i = 0; i < 3; ++i) {
        auto row = choiceRow(texts.choices[i], i);
        // Each listener holds its own copy of the callback and index, so neither depends on the
        // constructor's arguments still existing.
        row->addEventListener(MouseEvent::CLICK, [onChoice, i](Event&) {
            if (onChoice) onChoice(i);
        });
        _panel->addChild(row);
    }
    // Without a stage the panel is built but stays detached, and shown() is false.
    if (stage) stage->addChild(_panel);
}

SimulatedRatingDialog::~SimulatedRatingDialog() {
    // The stage shares ownership of the panel, so dropping our pointer alone would leave it on
    // screen.
    if (auto* parent = _panel->parent()) parent->removeChild(_panel.get());
}

bool SimulatedRatingDialog::shown() const {
    return _panel->isOnStage();
}

}  // namespace tov
