#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Sprite.h"
#include "promo/LoadThumb.h"

namespace tov {

// A version-1 banner's background: the authentication answer's image_h at 780 x 300
// ("horizontal") or image_v at 300 x 780 (any other type), over an invisible outline of the same
// size, so that it has its size before the picture arrives.
class Background : public Sprite {
public:
    Background(const std::string& type, const nlohmann::json& answer);

private:
    std::shared_ptr<Sprite> _picture;
    LoadThumb _loader;
};

}  // namespace tov
