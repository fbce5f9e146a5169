#pragma once
#include <optional>
#include <string>

#include "privacy/KelEf.h"

namespace tov {

// What pictures and vector drawings share: a shown piece of art that the script sizes
// (width and height are remembered, so a later picture keeps them), scales and tints.
class KelArtElement : public KelEf {
public:
    KelArtElement();

    virtual void setDefPic(const std::string& name) = 0;
    void setArtWidth(double w);
    void setArtHeight(double h);
    // A colour text, "#" or "0x" and six hexadecimal digits, by the tint rule.
    void setColor(const std::string& color);

protected:
    // The art shown now, or null.
    virtual DisplayObject* shown() const = 0;
    // Gives the shown art the remembered size.
    void applySize();

private:
    std::optional<double> _width;
    std::optional<double> _height;
};

}  // namespace tov
