/*
 * Computes text sizes by plain arithmetic, so fitting can be tested without a font. Text, y and
 * size are stored as set, and textWidth and textHeight are worked out again from them on each
 * call, so they cannot go stale after setText or setBoldSize. Whole-text, line and prefix
 * measurements share one character width, so estimates agree with the real measurements.
 */
#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/LocField.h"
#include "localization/Utf8.h"

namespace tov {

// A field whose every character is half the font size wide and whose lines are 1.25 times
// the size high, so expected fits can be worked out by hand.
class FixedPitchField : public LocField {
public:
    FixedPitchField(double width, double height, double fontSize)
        : _width(width), _height(height), _size(fontSize) {}

    double y() const override { return _y; }
    void setY(double y) override { _y = y; }
    double width() const override { return _width; }
    double height() const override { return _height; }
    std::string text() const override { return _text; }
    void setText(std::string text) override { _text = std::move(text); }
    // Has no value after setMixedSizes until setBoldSize gives the whole text one size again.
    std::optional<double> fontSize() const override { return _mixed ? std::nullopt : std::optional(_size); }
    void setBoldSize(double size) override {
        _size = size;
        _bold = true;
        _mixed = false;
    }
    double textWidth() const override { return measureText(_text, _size).width; }
    double textHeight() const override { return measureText(_text, _size).height; }
    double scaleRatio() const override { return _ratio; }
    // A trailing line break counts as one more line. "AB\nC" at size 20 is 2 * 10 = 20 wide and 2
    // * 25 = 50 high.
    Extent measureText(std::string_view text, double size) const override {
        if (text.empty()) return {};
        double widest = 0;
        int lines = 0;
        for (std::size_t start = 0;; ++lines) {
            std::size_t end = std::min(text.find('\n', start), text.size());
            widest = std::max(widest, measureLineWidth(text.substr(start, end - start), size));
            if (end == text.size()) break;
            start = end + 1;
        }
        return {widest, (lines + 1) * 1.25 * std::max(size, 1.0)};
    }
    double measureLineWidth(std::string_view line, double size) const override {
        return static_cast<double>(Utf8::utf16Length(line)) * 0.5 * std::max(size, 1.0);
    }

    // Entry n is the width of the first n characters, not bytes, after a leading zero. Low and
    // high are equal because the width is exact. A four-byte character counts twice, as in
    // utf16Length, and a line break adds nothing: "A\nB" at size 20 gives 0, 10, 10, 20.
    std::vector<PrefixEstimate> estimatePrefixWidths(std::string_view text, double size) const override {
        std::vector<PrefixEstimate> prefix{{0, 0}};
        for (std::size_t pos = 0; pos < text.size(); pos += Utf8::charLength(text, pos)) {
            double width = text[pos] == '\n'
                               ? 0
                               : 0.5 * std::max(size, 1.0) * (Utf8::charLength(text, pos) == 4 ? 2 : 1);
            prefix.push_back({prefix.back().low + width, prefix.back().high + width});
        }
        return prefix;
    }

    double appliedSize() const { return _size; }
    bool bold() const { return _bold; }
    void setScaleRatio(double ratio) { _ratio = ratio; }
    void setMixedSizes() { _mixed = true; }

private:
    double _width;
    double _height;
    double _y = 0;
    double _size;
    bool _bold = false;
    bool _mixed = false;
    double _ratio = 1;
    std::string _text;
};

}  // namespace tov
