#pragma once
#include <memory>

#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/render/SvgDocument.h"

namespace tov {

// Small scenes for the screenshot and damage tests, built from a fixed SVG fixture so the
// references do not move when the game's art does.
class RenderScenes {
public:
    static std::shared_ptr<const SvgDocument> fixture();
    static void artAtTwoScales(Stage& stage);
    static void glow(Stage& stage);
    static void tint(Stage& stage);
    static void alpha(Stage& stage);
    static void nested(Stage& stage);
    static void text(Stage& stage);
    // The art at two scales inside one sprite that zoomTo scales about the stage's centre.
    static std::shared_ptr<Sprite> zoomable(Stage& stage);
    static void zoomTo(Sprite& zoom, double scale);
};

}  // namespace tov
