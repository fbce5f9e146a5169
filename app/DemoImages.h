#pragma once

namespace tov {

class PromoEndpoints;

// The promotion images of the local demo server, drawn by the art pipeline: each file the
// catalogue names ("game-101.png", "strip-horizontal.png") is the piece "promo_" + its name
// without ".png", "-" read as "_", of assets/art/promo/icons.svg, rendered once to PNG at its
// drawn size and served by the endpoints. A name without a piece is left unserved (logged).
class DemoImages {
public:
    static void serve(PromoEndpoints& endpoints);
};

}  // namespace tov
