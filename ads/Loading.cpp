#include "ads/Loading.h"

#include "localization/LocalizationGAMETITLE.h"
#include "localization/TextFieldLocField.h"
#include "platform/core/Shape.h"
#include "platform/render/TextField.h"

namespace tov {
namespace {

constexpr double kCardX = 360, kCardY = 244, kCardW = 560, kCardH = 280;
constexpr double kTrackX = 410, kTrackY = 440, kTrackW = 460, kTrackH = 40;
constexpr std::uint32_t kOutline = 0x5A3B2E;

std::shared_ptr<TextField> label(const char* name, double y, double height, double size,
                                 std::uint32_t color) {
    auto field = std::make_shared<TextField>();
    field->setName(name);
    field->setX(kCardX + 30);
    field->setY(y);
    field->setBoxSize(kCardW - 60, height);
    TextFormat format;
    format.font = "Noto Sans";
    format.size = size;
    format.bold = true;
    format.color = color;
    format.align = TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    return field;
}

}  // namespace

Loading::Loading() {
    setName("loading");
    draw();
    addFrameScript(1, [this] {
        stop();
        placeTexts();
    });
}

void Loading::draw() {
    auto& g = graphics();
    // The stage dims under the card, so the game below reads as paused.
    g.beginFill(0x2B1B14, 0.55);
    g.drawRect(0, 0, 1280, 768);
    g.endFill();
    g.beginFill(0x000000, 0.18);
    g.drawRoundRect(kCardX + 6, kCardY + 10, kCardW, kCardH, 56, 56);
    g.endFill();
    g.lineStyle(4, 0xE05A3A);
    g.beginFill(0xFFF1DC);
    g.drawRoundRect(kCardX, kCardY, kCardW, kCardH, 56, 56);
    g.endFill();

    _loading = label("loading", kCardY + 36, 84, 52, 0xE05A3A);
    _wait = label("wait", kCardY + 124, 50, 30, kOutline);
    addChild(_loading);
    addChild(_wait);

    auto progress = std::make_shared<MovieClip>();
    progress->setName("progress_bar");
    progress->setX(kTrackX);
    progress->setY(kTrackY);
    auto& track = progress->graphics();
    track.lineStyle(4, kOutline);
    track.beginFill(0xFFFFFF);
    track.drawRoundRect(0, 0, kTrackW, kTrackH, kTrackH, kTrackH);
    track.endFill();
    auto fill = std::make_shared<Shape>();
    fill->setName("bar");
    fill->setX(4);
    fill->setY(4);
    fill->graphics().beginFill(0xFF7A59);
    fill->graphics().drawRoundRect(0, 0, kTrackW - 8, kTrackH - 8, kTrackH - 8, kTrackH - 8);
    fill->graphics().endFill();
    fill->graphics().beginFill(0xFFD34E);
    fill->graphics().drawRoundRect(8, 5, kTrackW - 24, 8, 8, 8);
    fill->graphics().endFill();
    fill->setScaleX(0);
    progress->addChild(fill);
    addChild(progress);
}

DisplayObject* Loading::bar() const {
    auto progress = getChild<MovieClip>("progress_bar");
    return progress ? progress->getChildByName("bar").get() : nullptr;
}

void Loading::placeTexts() {
    auto& loc = LocalizationGAMETITLE::INS();
    if (!_loadingField) _loadingField = std::make_shared<TextFieldLocField>(_loading);
    if (!_waitField) _waitField = std::make_shared<TextFieldLocField>(_wait);
    loc.locText(_loadingField, LocalizationGAMETITLE::IDS_TR_LOADING, 1, true, Localization::CASE_UP);
    loc.locText(_waitField, LocalizationGAMETITLE::IDS_TR_PLEASE_WAIT, 1);
}

}  // namespace tov
