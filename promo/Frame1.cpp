/*
 * Sets up the clickable image holder, wires its release to Kelvaro and starts the icon load last,
 * when the holder is already in place.
 */
#include "promo/Frame1.h"

#include "platform/core/MouseEvent.h"
#include "promo/Kelvaro.h"
#include "promo/Path.h"

namespace tov {

Frame1::Frame1(std::string game_id, const std::string& icon, std::optional<std::string> udid,
               std::string campaign_id, std::string market, std::int64_t master_id, double size)
    : thumb(std::make_shared<Sprite>()),
      _game_id(std::move(game_id)),
      _campaign_id(std::move(campaign_id)),
      _market(std::move(market)),
      _udid(std::move(udid)),
      _master_id(master_id),
      _size(size) {
    // The holder must start empty, since imageArrived() takes any child of it as the arrived
    // picture.
    thumb->setName("thumb");
    thumb->setButtonMode(true);
    thumb->setUseHandCursor(true);
    addChild(thumb);
    thumb->addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { Kelvaro::bannerClicked(*this); });
    _loader.load(Path::icon(icon), thumb, false, false, size, this);
}

}  // namespace tov
