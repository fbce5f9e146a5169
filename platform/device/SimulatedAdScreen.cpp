/*
 * Draws a full-screen ad as one panel sprite and turns taps on it into two callbacks. The
 * constructor builds the whole picture once; show and remove then only attach the panel to the
 * stage or detach it, so the same screen can be shown again and again. One click listener on the
 * panel serves the button and the rest of the ad, and the close button's state decides whether
 * taps count at all. The stage is held weakly, so the screen does not keep it alive.
 */
#include "platform/device/SimulatedAdScreen.h"

#include "platform/core/MouseEvent.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

std::shared_ptr<Sprite> makeCloseButton() {
    auto button = std::make_shared<Sprite>();
    button->setName(SimulatedAdScreen::kCloseButtonName);
    button->setButtonMode(true);
    const double r = SimulatedAdScreen::kCloseButtonRadius;
    auto& g = button->graphics();
    g.beginFill(0xFFFFFF);
    g.drawCircle(0, 0, r);
    g.endFill();
    g.lineStyle(6, 0x333333);
    // The two strokes of the cross stay inside the disc: with a radius of 34 they run from -13.6
    // to 13.6 on both axes.
    g.moveTo(-r / 2.5, -r / 2.5);
    g.lineTo(r / 2.5, r / 2.5);
    g.moveTo(r / 2.5, -r / 2.5);
    g.lineTo(-r / 2.5, r / 2.5);
    return button;
}

// A plain pictogram so the panel reads as a picture, not an empty screen.
void drawPanel(Graphics& g, std::uint32_t color) {
    const double w = Stage::kWidth;
    const double h = Stage::kHeight;
    g.beginFill(color);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.85);
    g.drawRoundRect(w * 0.25, h * 0.25, w * 0.5, h * 0.5, 48, 48);
    g.endFill();
    g.beginFill(color, 0.6);
    g.drawCircle(w * 0.5, h * 0.5, h * 0.15);
    g.endFill();
}

// The "Ad" badge in the top-left corner: a grown-up sees at once that this is an ad, not the game.
std::shared_ptr<Sprite> makeBadge() {
    auto badge = std::make_shared<Sprite>();
    badge->graphics().beginFill(0xFBBC04);
    badge->graphics().drawRoundRect(0, 0, 92, 52, 14, 14);
    badge->graphics().endFill();
    auto label = std::make_shared<TextField>();
    TextFormat format;
    format.font = "Noto Sans";
    format.size = 30;
    format.bold = true;
    format.color = 0x202124;
    format.align = TextAlign::Center;
    label->setDefaultTextFormat(format);
    label->setBoxSize(92, 48);
    label->setY(4);
    label->setText("Ad");
    label->setMouseEnabled(false);
    badge->addChild(label);
    badge->setPosition(24, 24);
    return badge;
}

}  // namespace

SimulatedAdScreen::SimulatedAdScreen(std::shared_ptr<Stage> stage, std::uint32_t color,
                                     std::function<void()> onClose, std::function<void()> onClick)
    : _stage(stage), _panel(std::make_shared<Sprite>()) {
    _panel->setName(kName);
    drawPanel(_panel->graphics(), color);
    _closeButton = makeCloseButton();
    // The disc is drawn around the sprite's origin, so this position is its centre, 58 units in
    // from the top and right edges (24 of margin plus the radius of 34).
    _closeButton->setX(kCloseButtonX);
    _closeButton->setY(kCloseButtonY);
    _panel->addChild(_closeButton);
    _panel->addChild(makeBadge());
    Sprite* buttonPtr = _closeButton.get();
    _panel->addEventListener(MouseEvent::CLICK, [this, buttonPtr, onClose = std::move(onClose),
                                                 onClick = std::move(onClick)](Event& event) {
        // A hidden button blocks clicks on the rest of the ad too, not just closing.
        if (!_closeShown) return;
        bool onButton = false;
        // The target may be a descendant of the panel, so its chain of parents is searched for the
        // button. A tap on the badge never meets the button on the way up and counts as a click on
        // the ad.
        for (auto* o = event.targetObject(); o; o = o->parent()) onButton = onButton || o == buttonPtr;
        const auto& handler = onButton ? onClose : onClick;
        if (handler) handler();
    });
}

SimulatedAdScreen::~SimulatedAdScreen() {
    // The panel's click listener holds this object, so the panel must not stay on the stage after
    // it.
    remove();
}

void SimulatedAdScreen::show() {
    auto stage = _stage.lock();
    if (stage) stage->addChild(_panel);  // adding again moves it to the top
}

void SimulatedAdScreen::remove() {
    // Without a parent there is nothing to do, so removing twice, or before any show, is harmless.
    if (auto* parent = _panel->parent()) parent->removeChild(_panel.get());
}

void SimulatedAdScreen::setCloseButtonShown(bool shown) {
    _closeShown = shown;
    _closeButton->setVisible(shown);
}

bool SimulatedAdScreen::shown() const {
    return _panel->isOnStage();
}

}  // namespace tov
