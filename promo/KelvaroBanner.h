#pragma once
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Point.h"
#include "platform/core/Timer.h"
#include "promo/PromoList.h"

namespace tov {

class Background;
class DisplayObjectContainer;
class Frame1;
class McKelvaroBanner;
class Sprite;

// The promotion banner the client draws into a caller's clip: version 1, a background picture
// with three game thumbnails in a row (horizontal) or a column (vertical); version 2, the
// carousel. It keeps two data sets: the next one (from the authentication answer's banners, then
// from each campaign answer) with thumbnails prepared as it arrives, and the shown one. A show
// removes the banner shown before and builds the new one 100 ms later from the next set, if it
// has a game.
class KelvaroBanner {
public:
    static constexpr double kBuildDelayMs = 100;
    static constexpr double kCarouselIconSize = 140;
    static constexpr double kMinSpace = 5;
    // A banner shows at most this many games (thumbnails are made and downloaded for them only).
    static constexpr std::size_t kMaxGames = 30;

    // Where the banner goes in its parent, and its icon area (the client's params).
    struct Layout {
        std::string type;
        double x = 0, y = 0, width = 0, height = 0;
        double cont_x = 0, cont_y = 0, cont_width = 0, cont_height = 0;
        double thumb_size = 0;
    };
    // The three icons of a version-1 banner in its icon area.
    struct Strip {
        double thumbSize = 0;
        double separation = 0;
        std::array<Point, 3> at{};
    };
    struct Placement {
        double scaleX = 1, scaleY = 1, x = 0, y = 0;
    };

    // Throws for a type other than "horizontal" or "vertical".
    static Strip strip(const Layout& layout);
    // The carousel's scale and place for the layout and alignment (-1, 0, 1); another alignment
    // keeps the position of `current`.
    static Placement carousel(const Layout& layout, int align, Placement current);

    KelvaroBanner();
    ~KelvaroBanner();
    KelvaroBanner(const KelvaroBanner&) = delete;
    KelvaroBanner& operator=(const KelvaroBanner&) = delete;

    // The two version-1 backgrounds from the authentication answer's image names.
    void setBackgrounds(const nlohmann::json& answer);
    // New next data: its first `total` games (kMaxGames at most) get thumbnails of imageSize.
    void setNext(PromoList data, double imageSize);
    void show(const Layout& layout, DisplayObjectContainer& parent);
    void hide();
    void iconLoaded(Frame1& thumb);

    const std::optional<PromoList>& dataLoaded() const { return _dataLoaded; }
    const std::optional<PromoList>& dataNextLoaded() const { return _dataNextLoaded; }
    const std::vector<std::shared_ptr<Frame1>>& icons() const { return _icons; }
    const std::vector<std::shared_ptr<Frame1>>& iconsNext() const { return _iconsNext; }
    Sprite* back() const { return _back.get(); }
    McKelvaroBanner* carouselClip() const { return _bannerMc.get(); }
    double thumbSeparation() const { return _thumbSeparation; }
    const std::optional<Layout>& layout() const { return _layout; }

private:
    void build();
    void makeBack();
    void buildStrip();
    void buildCarousel();

    std::optional<PromoList> _dataLoaded;
    std::optional<PromoList> _dataNextLoaded;
    std::vector<std::shared_ptr<Frame1>> _icons;
    std::vector<std::shared_ptr<Frame1>> _iconsNext;
    std::shared_ptr<Background> _bgH;
    std::shared_ptr<Background> _bgV;
    std::shared_ptr<Sprite> _back;
    std::shared_ptr<Sprite> _thumbsContainer;
    std::shared_ptr<McKelvaroBanner> _bannerMc;
    std::weak_ptr<DisplayObjectContainer> _parent;
    std::optional<Layout> _layout;
    double _thumbSeparation = 0;
    Timer _buildTimer{kBuildDelayMs, 1};
};

}  // namespace tov
