/*
 * Binds the script's picture, size, scale and colour properties to whatever art the derived class
 * currently shows. Sizes are stored first and applied if art exists, so they may be set before the
 * picture.
 */
#include "privacy/KelArtElement.h"

#include "privacy/GM.h"

namespace tov {

KelArtElement::KelArtElement() {
    bindText("defPic", nullptr, [this](const std::string& v) { setDefPic(v); });
    // Reads as 0 while no art is shown.
    bindNumber(
        "width", [this] { return shown() ? shown()->width() : 0.0; }, [this](double v) { setArtWidth(v); });
    bindNumber(
        "height", [this] { return shown() ? shown()->height() : 0.0; },
        [this](double v) { setArtHeight(v); });
    bindNumber(
        "scale", [this] { return scaleY(); },
        [this](double v) {
            setScaleX(v);
            setScaleY(v);
        });
    bindText("color", nullptr, [this](const std::string& v) { setColor(v); });
}

void KelArtElement::setArtWidth(double w) {
    _width = w;
    applySize();
}

void KelArtElement::setArtHeight(double h) {
    _height = h;
    applySize();
}

void KelArtElement::setColor(const std::string& color) {
    GM::setColorText(*this, color);
}

void KelArtElement::applySize() {
    DisplayObject* art = shown();
    if (!art) return;
    // A dimension the script never set keeps the art's own size.
    if (_width) art->setWidth(*_width);
    if (_height) art->setHeight(*_height);
}

}  // namespace tov
