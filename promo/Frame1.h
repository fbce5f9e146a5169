#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Sprite.h"
#include "promo/LoadThumb.h"

namespace tov {

// One game's thumbnail in a promotion banner. Its image holder `thumb` starts loading the game's
// icon from the service when the thumbnail is made, shows a hand cursor and acts as a button: a
// release on it tells the client, which sends "bannerClicked", reports the click and opens the
// store address through the store link.
class Frame1 : public Sprite {
public:
    Frame1(std::string game_id, const std::string& icon, std::optional<std::string> udid,
           std::string campaign_id, std::string market, std::int64_t master_id, double size);

    const std::string& game_id() const { return _game_id; }
    const std::string& campaign_id() const { return _campaign_id; }
    const std::string& market() const { return _market; }
    const std::optional<std::string>& udid() const { return _udid; }
    std::int64_t master_id() const { return _master_id; }
    double size() const { return _size; }
    bool imageArrived() const { return thumb->numChildren() > 0; }

    std::shared_ptr<Sprite> thumb;

private:
    std::string _game_id;
    std::string _campaign_id;
    std::string _market;
    std::optional<std::string> _udid;
    std::int64_t _master_id;
    double _size;
    LoadThumb _loader;
};

}  // namespace tov
