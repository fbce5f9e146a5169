#pragma once
#include <memory>

#include "localization/LocField.h"
#include "platform/render/TextField.h"

namespace tov {

// Localized text placement on a text field of the display tree. Fitting measures with the
// field's own format, bold, at the size asked, shaped in the field's language; the ratio a / d
// comes from the field's transform through every parent.
//
// The localization manager keeps its placements by the LocField object, so a field placed
// again (a change of language) must be reached through the same adapter: keep one per field.
class TextFieldLocField : public LocField {
public:
    explicit TextFieldLocField(std::shared_ptr<TextField> field);

    const std::shared_ptr<TextField>& field() const { return _field; }

    double y() const override { return _field->y(); }
    void setY(double y) override { _field->setY(y); }
    double width() const override { return _field->boxWidth(); }
    double height() const override { return _field->boxHeight(); }
    std::string text() const override { return _field->text(); }
    void setText(std::string text) override { _field->setText(text); }
    std::optional<double> fontSize() const override;
    void setBoldSize(double size) override;
    double textWidth() const override { return _field->textWidth(); }
    double textHeight() const override { return _field->textHeight(); }
    double scaleRatio() const override;
    Extent measureText(std::string_view text, double size) const override;
    double measureLineWidth(std::string_view line, double size) const override;
    // From one layout of the text in the same families, upright and bold; none for a field in
    // another font or in italics, whose every width is then measured.
    std::vector<PrefixEstimate> estimatePrefixWidths(std::string_view text, double size) const override;

private:
    std::shared_ptr<TextField> _field;
};

}  // namespace tov
