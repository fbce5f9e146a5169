/*
 * Turns a placeholder's measured size into a banner request whenever the view comes onto the stage
 * or show is called. The first request moves the view's scaled size onto its hidden button, and
 * later requests measure that button. A map shared by all views finds a view by the name of the
 * clip that holds it. The banner itself belongs to the client, so hide is class-wide and needs no
 * view.
 */
#include "promo/KelvaroBannerView.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/library/ClipRegistration.h"
#include "promo/DrawnPart.h"
#include "promo/Kelvaro.h"

namespace tov {

namespace {
// Measured sizes carry rounding noise (239.99999 for 240); it must not take a pixel away.
double wholeDown(double v) {
    return std::floor(v + 1e-6);
}

const ClipRegistration<KelvaroBannerView> registration{KelvaroBannerView::kLinkage,
                                                       {.children = {"kelvaro_btn"}}};
}  // namespace

KelvaroBannerView::KelvaroBannerView(const LinkedSymbol& symbol)
    : MovieClip(symbol.timeline, symbol.factory) {
    DrawnPart::of<DisplayObject, MovieClip>(*this, "kelvaro_btn");
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        request();
        // The old entry goes first, because the view may have come back under a parent with
        // another name.
        unregister();
        if (parent()) {
            _registeredAs = parent()->name();
            instances()[_registeredAs] = this;
        }
    });
    addEventListener(Event::REMOVED_FROM_STAGE, [](Event&) { hide(); });
}

KelvaroBannerView::~KelvaroBannerView() {
    unregister();
}

std::map<std::string, KelvaroBannerView*>& KelvaroBannerView::instances() {
    static std::map<std::string, KelvaroBannerView*> views;
    return views;
}

void KelvaroBannerView::unregister() {
    auto found = instances().find(_registeredAs);
    // A later view under the same name overwrites the entry, so the pointer is compared to avoid
    // erasing that view's registration.
    if (found != instances().end() && found->second == this) instances().erase(found);
}

void KelvaroBannerView::hide() {
    // This runs inside an event handler, so a standard exception is logged here and does not break
    // off the dispatch.
    try {
        Kelvaro::hide();
    } catch (const std::exception& e) {
        Log::write(std::string("[KELVARO] hide: ") + e.what());
    }
}

KelvaroBannerView* KelvaroBannerView::getInstance(const DisplayObject& clip) {
    auto found = instances().find(clip.name());
    return found == instances().end() ? nullptr : found->second;
}

void KelvaroBannerView::show() {
    request();
}

void KelvaroBannerView::request() {
    auto button = DrawnPart::of<DisplayObject, MovieClip>(*this, "kelvaro_btn");
    // The first time, the view's size on screen moves to the button, so the view itself is at
    // scale 1 and the banner drawn into it is not scaled again.
    if (!_measured) {
        // Both sizes are read before the scale is reset, since resetting it changes them.
        const double w = width();
        const double h = height();
        setScaleX(1);
        setScaleY(1);
        button->setWidth(w);
        button->setHeight(h);
        button->setVisible(false);
        _measured = true;
    }
    const double w = button->width();
    const double h = button->height();
    // A square area counts as vertical.
    _type = w > h ? "horizontal" : "vertical";
    const Design& d = _type == "horizontal" ? kHorizontal : kVertical;
    // A 390 x 150 area is half of the horizontal design, so the icon area becomes 371 x 132 at 10,
    // 10 with icons of 121. The icon size follows the height ratio in both layouts.
    const double rw = w / d.b_w;
    const double rh = h / d.b_h;
    Kelvaro::show(_type, 0, 0, w, h, *this, wholeDown(d.c_x * rw), wholeDown(d.c_y * rh),
                  wholeDown(d.c_w * rw), wholeDown(d.c_h * rh), wholeDown(d.t_s * rh));
}

}  // namespace tov
