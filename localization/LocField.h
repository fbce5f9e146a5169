#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

// What localized text placement needs from a text field: its vertical position, its box, its
// text, the font size of its format, the laid-out size of its text and the ratio a / d of its
// full transform.
//
// Fitting applies one format to the whole text: the field's own format, bold, at a given size.
// Sizes below 1 are laid out at 1. The two measure calls answer without touching the field:
// measureText gives what textWidth/textHeight would read with that text bold at that size,
// and measureLineWidth the width of one such line; the width of a text of several lines is the
// width of its widest line.
class LocField {
public:
    struct Extent {
        double width = 0;
        double height = 0;
    };

    virtual ~LocField() = default;

    virtual double y() const = 0;
    virtual void setY(double y) = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual std::string text() const = 0;
    virtual void setText(std::string text) = 0;
    // The font size of the whole text; none when its characters differ in size.
    virtual std::optional<double> fontSize() const = 0;
    // Applies the field's format, bold, at this size to the whole text.
    virtual void setBoldSize(double size) = 0;
    virtual double textWidth() const = 0;
    virtual double textHeight() const = 0;
    // a / d of the transform accumulated through every parent.
    virtual double scaleRatio() const = 0;

    virtual Extent measureText(std::string_view text, double size) const = 0;
    virtual double measureLineWidth(std::string_view line, double size) const = 0;

    // Where the text's characters stand when the whole text is laid out once, bold, at this
    // size: entry j bounds the room taken by its first j characters (line breaks take none).
    // A boundary inside a cluster (a base and its marks, a ligature) lies between the widths
    // before and after that cluster. Fitting uses these to skip exact measurements far from
    // the box edge; a field that gives none (empty) has every prefix measured.
    struct PrefixEstimate {
        double low = 0;
        double high = 0;
    };
    virtual std::vector<PrefixEstimate> estimatePrefixWidths(std::string_view /*text*/,
                                                             double /*size*/) const {
        return {};
    }
};

}  // namespace tov
