/*
 * Draws the promotion banner in two stages: setNext prepares a data set and its thumbnails ahead
 * of time, and build later moves that set into the shown one and draws it as a strip or a
 * carousel. show only stores the layout and the parent and starts a one-shot timer whose tick runs
 * build. Each build that finishes asks the client for further data, so the set after this one can
 * arrive while this one is on screen. hide empties the shown set and leaves the next one alone.
 * The two static functions do the geometry from their arguments only.
 */
#include "promo/KelvaroBanner.h"

#include <stdexcept>

#include "platform/core/DisplayObjectContainer.h"
#include "platform/core/Sprite.h"
#include "platform/core/TimerEvent.h"
#include "promo/Background.h"
#include "promo/Frame1.h"
#include "promo/Kelvaro.h"
#include "promo/McKelvaroBanner.h"

namespace tov {

namespace {
constexpr int kStripIcons = 3;
constexpr double kCarouselHeightInArea = 1.15;

void takeOff(DisplayObject& object) {
    if (auto* parent = object.parent()) parent->removeChild(&object);
}
}  // namespace

KelvaroBanner::Strip KelvaroBanner::strip(const Layout& layout) {
    const bool horizontal = layout.type == "horizontal";
    if (!horizontal && layout.type != "vertical")
        throw std::invalid_argument(
            "Kelvaro.construct: You need enter a valid type, it can be 'horizontal' or 'vertical'.");
    const double along = horizontal ? layout.cont_width : layout.cont_height;
    const double across = horizontal ? layout.cont_height : layout.cont_width;
    Strip s;
    // With an icon area of 742 x 264 and a requested size of 242, three icons and the minimum
    // space need 731, so 242 stays. In a 600 wide area they do not fit, and the size becomes (600
    // - 5) / 3, about 198.3. A requested size of 0 also takes the largest size that fits.
    s.thumbSize = layout.thumb_size;
    if (s.thumbSize == 0 || kStripIcons * s.thumbSize + kMinSpace > along)
        s.thumbSize = (along - kMinSpace) / kStripIcons;
    // This limit comes after the one along the strip and can only shrink the icons, so they still
    // fit; the room it frees goes into the gaps computed next.
    if (s.thumbSize > across) s.thumbSize = across;
    // The space left over is split into four equal gaps, two between the icons and one at each
    // end. For 742 and 242 that is (742 - 726) / 4 = 4, which puts the icons at 4, 250 and 496.
    s.separation = (along - kStripIcons * s.thumbSize) / (kStripIcons + 1);
    const double p = s.thumbSize + s.separation;
    const double o = (along - kStripIcons * p + s.separation) / 2;
    for (int i = 0; i < kStripIcons; ++i)
        s.at[i] = horizontal ? Point{p * i + o, (layout.cont_height - s.thumbSize) / 2}
                             : Point{(layout.cont_width - s.thumbSize) / 2, p * i + o};
    return s;
}

KelvaroBanner::Placement KelvaroBanner::carousel(const Layout& layout, int align, Placement current) {
    // Starting from the current placement lets an alignment outside -1 to 1 return with a new
    // scale and the old position.
    Placement p = current;
    if (layout.type == "vertical") {
        // In a vertical layout the icon area's width sets the scale, in a horizontal one its
        // height does. The position is then worked out against the whole banner's width and
        // height, not the icon area's.
        p.scaleX = p.scaleY = layout.cont_width / McKelvaroBanner::kDesignWidth;
        const double h = McKelvaroBanner::kDesignHeight * p.scaleY;
        if (align < -1 || align > 1) return p;
        p.x = layout.width / 2;
        p.y = align == -1 ? 0 : align == 0 ? layout.height / 2 - h / 2 : layout.height - h;
        return p;
    }
    p.scaleX = p.scaleY = kCarouselHeightInArea * layout.cont_height / McKelvaroBanner::kDesignHeight;
    if (align < -1 || align > 1) return p;
    // The clip is placed by the middle of its width and by its top, so aligning left means x is
    // half the scaled width, not 0.
    const double half = McKelvaroBanner::kDesignWidth / 2 * p.scaleX;
    p.y = 0;
    p.x = align == -1 ? half : align == 0 ? layout.width / 2 : layout.width - half;
    return p;
}

KelvaroBanner::KelvaroBanner() {
    _buildTimer.addEventListener(TimerEvent::TIMER, [this](Event&) { build(); });
}

KelvaroBanner::~KelvaroBanner() {
    _buildTimer.stop();
    hide();
}

void KelvaroBanner::setBackgrounds(const nlohmann::json& answer) {
    _bgH = std::make_shared<Background>("horizontal", answer);
    _bgV = std::make_shared<Background>("vertical", answer);
}

void KelvaroBanner::setNext(PromoList data, double imageSize) {
    _iconsNext.clear();
    // The list is cut before total is limited to it, so the loop below stays inside games. 50
    // games with a total of 40 become 30 and 30; 2 games with a total of 5 give 2. A negative
    // total makes no thumbnails, and build then passes the set over.
    if (data.games.size() > kMaxGames) data.games.resize(kMaxGames);
    data.total = std::min(data.total, static_cast<int>(data.games.size()));
    const auto count = static_cast<std::size_t>(std::max(data.total, 0));
    for (std::size_t i = 0; i < count; ++i) {
        const auto& game = data.games[i];
        _iconsNext.push_back(std::make_shared<Frame1>(std::to_string(game.gameId), game.icon, Kelvaro::udid(),
                                                      std::to_string(game.campaignId), game.marketUrl,
                                                      Kelvaro::master_id(), imageSize));
    }
    _dataNextLoaded = std::move(data);
}

void KelvaroBanner::show(const Layout& layout, DisplayObjectContainer& parent) {
    if (_back) hide();
    _layout = layout;
    _parent = std::static_pointer_cast<DisplayObjectContainer>(parent.shared_from_this());
    // The timer fires once per run, so it is reset before each start. A second show within the
    // delay replaces the layout and begins the wait again.
    _buildTimer.reset();
    _buildTimer.start();
}

void KelvaroBanner::build() {
    if (_dataNextLoaded && !_dataNextLoaded->games.empty() && _dataNextLoaded->total > 0 && _layout) {
        _dataLoaded = std::move(_dataNextLoaded);
        // An optional that was moved from still counts as holding a value, so without this reset
        // the next build would take the emptied set for new data.
        _dataNextLoaded.reset();
        _icons = std::move(_iconsNext);
        _iconsNext.clear();
        if (Kelvaro::bannerVersion() == 1)
            buildStrip();
        else
            buildCarousel();
    }
    // The request also goes out when there was nothing to draw, so that a later show can find
    // data.
    Kelvaro::requestCampaign();
}

void KelvaroBanner::makeBack() {
    _back = std::make_shared<Sprite>();
    _back->setPosition(_layout->x, _layout->y);
    _thumbsContainer = std::make_shared<Sprite>();
    _thumbsContainer->setPosition(_layout->cont_x, _layout->cont_y);
    // The fill is fully transparent; it gives the container the extent of the icon area even while
    // no thumbnail is in it.
    _thumbsContainer->graphics().beginFill(0, 0);
    _thumbsContainer->graphics().drawRect(0, 0, _layout->cont_width, _layout->cont_height);
    _thumbsContainer->graphics().endFill();
}

void KelvaroBanner::buildStrip() {
    const Strip s = strip(*_layout);  // a bad type throws before anything is shown
    Kelvaro::sendStripImpressions(*_dataLoaded);
    makeBack();
    _thumbSeparation = s.separation;
    auto background = _layout->type == "horizontal" ? _bgH : _bgV;
    if (background) {
        background->setWidth(_layout->width);
        background->setHeight(_layout->height);
        // The background goes in before the thumbnails so that it lies behind them.
        _back->addChild(background);
    }
    _back->addChild(_thumbsContainer);
    for (std::size_t i = 0; i < std::min<std::size_t>(3, _icons.size()); ++i) {
        auto& icon = _icons[i];
        icon->setPosition(s.at[i].x, s.at[i].y);
        // An icon may carry a size set by iconLoaded for an earlier layout, so its scale starts
        // afresh. One still without its image stays at scale 1 until iconLoaded sizes it.
        icon->thumb->setScaleX(1);
        icon->thumb->setScaleY(1);
        if (icon->imageArrived()) {
            icon->thumb->setWidth(s.thumbSize);
            icon->thumb->setHeight(s.thumbSize);
        }
        _thumbsContainer->addChild(icon);
    }
    if (auto parent = _parent.lock()) parent->addChild(_back);
}

void KelvaroBanner::buildCarousel() {
    makeBack();
    _back->addChild(_thumbsContainer);
    if (auto parent = _parent.lock()) parent->addChild(_back);
    // The carousel clip is made once and used again by later shows, so the position read below is
    // the one the last show left.
    if (!_bannerMc) _bannerMc = McKelvaroBanner::create();
    const Placement current{_bannerMc->scaleX(), _bannerMc->scaleY(), _bannerMc->x(), _bannerMc->y()};
    const Placement p = carousel(*_layout, Kelvaro::bannerAlign(), current);
    _bannerMc->setScaleX(p.scaleX);
    _bannerMc->setScaleY(p.scaleY);
    _bannerMc->setPosition(p.x, p.y);
    _back->addChild(_bannerMc);
    // The carousel receives plain pointers to the shown data and icons, so both members must stay
    // in place until stopShowing has dropped those pointers.
    _bannerMc->start(&*_dataLoaded, &_icons, Kelvaro::sendCarouselImpression);
}

void KelvaroBanner::hide() {
    // Stopping the timer also cancels a show whose banner has not been built yet.
    _buildTimer.stop();
    _dataLoaded.reset();
    for (auto& icon : _icons) takeOff(*icon);
    _icons.clear();
    if (_bannerMc) _bannerMc->stopShowing();
    if (_thumbsContainer) takeOff(*_thumbsContainer);
    if (_back) takeOff(*_back);
    _thumbsContainer.reset();
    _back.reset();
}

void KelvaroBanner::iconLoaded(Frame1& thumb) {
    if (Kelvaro::bannerVersion() == 1 && _back && _layout) {
        // The strip is computed again from the stored layout, so a late image gets the same size
        // buildStrip gave the others.
        const Strip s = strip(*_layout);
        thumb.thumb->setWidth(s.thumbSize);
        thumb.thumb->setHeight(s.thumbSize);
    }
    if (_bannerMc && _bannerMc->parent() && _bannerMc->stage()) _bannerMc->iconArrived();
}

}  // namespace tov
