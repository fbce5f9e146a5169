/*
 * Lets the fitter measure and restyle a text field of the display tree. Measuring lays the text
 * out apart from the field, so trying a size leaves the field as it was; setBoldSize is what
 * changes its formats. Prefix estimates come from a temporary PangoLocField, and only when the
 * field's own face would match.
 */
#include "localization/TextFieldLocField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "localization/PangoLocField.h"
#include "platform/render/TextEngine.h"
#include "platform/render/TextLayout.h"

namespace tov {
namespace {

constexpr double kMinSize = 1;
// The families the measuring field lays text out in start with this one.
constexpr std::string_view kEstimatedFamily = "Noto Sans,";

}  // namespace

TextFieldLocField::TextFieldLocField(std::shared_ptr<TextField> field) : _field(std::move(field)) {}

std::optional<double> TextFieldLocField::fontSize() const {
    // An empty field has no characters to take a size from, so the default format answers.
    if (_field->length() == 0) return _field->defaultTextFormat().size;
    return _field->getTextFormat().size;
}

void TextFieldLocField::setBoldSize(double size) {
    TextFormat format;
    format.size = std::max(size, kMinSize);
    format.bold = true;
    // Only size and bold are set in the format merged here, so the font and other defaults stay.
    TextFormat fresh = _field->defaultTextFormat();
    fresh.merge(format);
    _field->setDefaultTextFormat(fresh);
    _field->setTextFormat(format);
}

double TextFieldLocField::scaleRatio() const {
    Matrix m = _field->concatenatedMatrix();
    // An undefined ratio becomes 1, which TextFitter::widthFactor maps to the neutral 1.0.
    if (m.d == 0 || !std::isfinite(m.a / m.d)) return 1;
    return m.a / m.d;
}

LocField::Extent TextFieldLocField::measureText(std::string_view text, double size) const {
    if (text.empty()) return {};
    TextFormat format = TextFormat::defaults();
    format.merge(_field->defaultTextFormat());
    // The fitter counts down and can ask for 0 or less: start 12 at attempt 12 gives 0, laid out
    // at 1.
    format.size = std::max(size, kMinSize);
    format.bold = true;
    TextLayout layout;
    layout.set(text, {TextRun{0, std::numeric_limits<std::size_t>::max(), format}}, -1, -1,
               _field->language());
    return {layout.width(), layout.height()};
}

std::vector<LocField::PrefixEstimate> TextFieldLocField::estimatePrefixWidths(std::string_view text,
                                                                              double size) const {
    TextFormat format = TextFormat::defaults();
    format.merge(_field->defaultTextFormat());
    std::string language = _field->language().empty() ? TextEngine::language() : _field->language();
    // The comma ending kEstimatedFamily keeps longer names such as "Noto Sans Arabic" from
    // matching. The empty result below makes the fitter fall back on measured widths.
    bool sameFace = !format.italic.value_or(false) &&
                    TextEngine::familyList(format.font.value_or(""), language).starts_with(kEstimatedFamily);
    if (!sameFace) return {};
    return PangoLocField(0, 0, size, language).estimatePrefixWidths(text, size);
}

double TextFieldLocField::measureLineWidth(std::string_view line, double size) const {
    return measureText(line, size).width;
}

}  // namespace tov
