/*
 * Lays an invisible outline, puts the picture holder over it and starts loading the image the
 * answer names for this orientation.
 */
#include "promo/Background.h"

#include "promo/Path.h"

namespace tov {

namespace {
constexpr double kLong = 780;
constexpr double kShort = 300;
}  // namespace

Background::Background(const std::string& type, const nlohmann::json& answer)
    : _picture(std::make_shared<Sprite>()) {
    const bool horizontal = type == "horizontal";
    graphics().beginFill(0, 0);
    graphics().drawRect(0, 0, horizontal ? kLong : kShort, horizontal ? kShort : kLong);
    graphics().endFill();
    addChild(_picture);
    // With the name absent, empty or not a text, nothing is loaded and the sprite keeps just its
    // outline.
    auto name = answer.find(horizontal ? "image_h" : "image_v");
    if (name != answer.end() && name->is_string() && !name->get<std::string>().empty())
        _loader.load(Path::icon(name->get<std::string>()), _picture, true, horizontal);
}

}  // namespace tov
