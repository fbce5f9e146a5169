/*
 * Draws a banner band once, in the constructor, converting its size from device pixels to stage
 * units; show and remove only attach or detach it. Neither the band nor its labels take the mouse.
 */
#include "platform/device/SimulatedBannerScreen.h"

#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/device/Device.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

std::shared_ptr<TextField> label(const char* content, double x, double h, std::uint32_t color) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = "Noto Sans";
    format.size = h * 0.42;
    format.bold = true;
    format.color = color;
    field->setDefaultTextFormat(format);
    field->setBoxSize(600, h);
    field->setX(x);
    field->setY(h * 0.2);
    field->setText(content);
    field->setMouseEnabled(false);
    return field;
}

}  // namespace

SimulatedBannerScreen::SimulatedBannerScreen(std::shared_ptr<Stage> stage, int widthPx, int heightPx,
                                             bool top)
    : _stage(stage), _band(std::make_shared<Sprite>()) {
    _band->setName(kName);
    _band->setMouseEnabled(false);
    const int screenHeight = Device::current().screenHeight();
    // Stage units per device pixel. On a screen twice as high as the stage this is 0.5, so a
    // banner 100 pixels high becomes 50 units high. An unknown screen height (zero or less) counts
    // pixels as units.
    const double m = screenHeight > 0 ? static_cast<double>(Stage::kHeight) / screenHeight : 1.0;
    // A banner wider than the stage is cut to the stage's width; its height is not scaled down
    // with it.
    const double w = std::min<double>(widthPx * m, Stage::kWidth);
    const double h = heightPx * m;
    auto& g = _band->graphics();
    g.beginFill(0xF8F9FA);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.beginFill(0xFBBC04);
    // Everything scales with the band's height: at 100 units the badge spans 20 to 130, and the
    // second label starts at 160.
    g.drawRoundRect(h * 0.2, h * 0.2, h * 1.1, h * 0.6, 8, 8);
    g.endFill();
    _band->addChild(label("Ad", h * 0.35, h, 0x202124));
    _band->addChild(label("Simulated banner", h * 1.6, h, 0x5F6368));
    _band->setX((Stage::kWidth - w) / 2);
    _band->setY(top ? 0 : Stage::kHeight - h);
}

SimulatedBannerScreen::~SimulatedBannerScreen() {
    remove();
}

void SimulatedBannerScreen::show() {
    if (auto stage = _stage.lock()) stage->addChild(_band);
}

void SimulatedBannerScreen::remove() {
    if (auto* parent = _band->parent()) parent->removeChild(_band.get());
}

}  // namespace tov
