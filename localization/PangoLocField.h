#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "localization/LocField.h"

namespace tov {

// A text field measured with Pango, without a display object: a box, a position, one
// format for the whole text (size and bold), a language for shaping and font choice, and
// the a / d ratio of its transform. `language` is a tag such as "en", "ar" or "ja". Text is laid out
// unwrapped, one line per line break, with hinting and glyph-position rounding off so widths scale with the
// size.
class PangoLocField : public LocField {
public:
    PangoLocField(double width, double height, double fontSize, std::string language = "en");

    double y() const override { return _y; }
    void setY(double y) override { _y = y; }
    double width() const override { return _width; }
    double height() const override { return _height; }
    std::string text() const override { return _text; }
    void setText(std::string text) override { _text = std::move(text); }
    std::optional<double> fontSize() const override {
        return _mixedSizes ? std::nullopt : std::optional(_size);
    }
    void setBoldSize(double size) override;
    double textWidth() const override { return laidOut().width; }
    double textHeight() const override { return laidOut().height; }
    double scaleRatio() const override { return _ratio; }
    Extent measureText(std::string_view text, double size) const override;
    double measureLineWidth(std::string_view line, double size) const override;
    std::vector<PrefixEstimate> estimatePrefixWidths(std::string_view text, double size) const override;

    double appliedSize() const { return _size; }
    bool bold() const { return _bold; }
    const std::string& language() const { return _language; }
    void setLanguage(std::string language) { _language = std::move(language); }
    void setScaleRatio(double ratio) { _ratio = ratio; }
    // Marks the text as drawn with characters of different sizes.
    void setMixedSizes(bool mixed) { _mixedSizes = mixed; }

private:
    Extent laidOut() const;

    double _width;
    double _height;
    double _y = 0;
    double _size;
    bool _bold = false;
    bool _mixedSizes = false;
    double _ratio = 1;
    std::string _text;
    std::string _language;
};

}  // namespace tov
