/*
 * Fits a text into a field by trial: each round writes the text, lowers the size by one and
 * estimates the lines, until the text keeps to the line limit and the box. Both public placements
 * end in fitLiterally; they differ in the starting size and in how they centre the field
 * afterwards.
 */
#include "tests/localization/ReferenceFitting.h"

#include <algorithm>
#include <cmath>

#include "localization/Utf8.h"

namespace tov {
namespace {

int cut(double value) {
    return static_cast<int>(value);
}

double factorFor(const LocField& tf) {
    double r = tf.scaleRatio();
    long hundredths = std::lround(std::floor(r * 100 + 0.5));
    return hundredths == 75 || hundredths == 80 ? 1.1 : 1.0;
}

void fitLiterally(LocField& tf, const std::string& str, int maxLine, int start, int sizeAdjustment,
                  double& size) {
    const int w = cut(tf.width());
    const int h = cut(tf.height());
    const double factor = factorFor(tf);
    int attempts = 0;
    int lines = 0;
    do {
        tf.setText(str);
        if (++attempts > 100) {
            tf.setText(str);
            break;
        }
        // Lowered before it is applied, which is why callers pass one more than the first size to
        // try.
        start -= 1;
        tf.setBoldSize(start);
        lines = ReferenceFitting::claclLen(tf, factor);
    } while (lines > maxLine || tf.textHeight() + 5 > h || tf.textWidth() * factor + 5 > w);
    size = start + sizeAdjustment;
    tf.setBoldSize(size);
}

}  // namespace

int ReferenceFitting::claclLen(LocField& tf, double factor) {
    std::string text = tf.text();
    double size = tf.fontSize().value_or(0);
    tf.setText("");
    const int width = cut(tf.width());
    tf.setText(text);
    tf.setBoldSize(size);
    if (cut(tf.textWidth() * factor) <= width) return 1;
    int lines = 1;
    std::string partial;
    for (std::size_t pos = 0; pos < text.size(); pos += Utf8::charLength(text, pos)) {
        partial += text.substr(pos, Utf8::charLength(text, pos));
        tf.setText(partial);
        tf.setBoldSize(size);
        if (cut(tf.textWidth() * factor) > width) {
            ++lines;
            auto blank = partial.rfind(' ');
            if (blank != std::string::npos) {
                partial[blank] = '\n';
            } else {
                partial = partial.substr(0, Utf8::lastCharStart(partial)) + "\n";
                // Line limits are clamped to 999, so adding 1000 makes any size fail at which a
                // stretch without blanks is too wide.
                lines += 1000;
            }
        }
    }
    tf.setText(partial);
    tf.setBoldSize(size);
    return lines;
}

void ReferenceFitting::writeInArea(LocField& tf, const std::string& str, int maxLine, int size, bool toCenter,
                                   int sizeAdjustment) {
    double centre = tf.y() + tf.height() / 2;
    int start = (size == -1 ? cut(tf.fontSize().value_or(0)) : size) + 1;
    if (start < 0) start = 30;
    maxLine = std::clamp(maxLine, 1, 999);
    double applied = 0;
    fitLiterally(tf, str, maxLine, start, sizeAdjustment, applied);
    if (toCenter) tf.setY(-2 + centre - tf.textHeight() * tf.scaleRatio() / 2);
}

void ReferenceFitting::locText(LocField& tf, const std::string& text, int maxLine, int sizeAdjustment) {
    // Together with the 1 added in writeInArea, a field of size 20 gives 21, then 22, and the
    // first trial runs at 21.
    int largest = cut(tf.fontSize().value_or(0)) + 1;
    // Taken before the fitting, which changes the text height.
    int centre = cut(tf.y() + tf.height() / 2);
    maxLine = std::clamp(maxLine, 1, 999);
    writeInArea(tf, text, maxLine, largest, false, sizeAdjustment);
    tf.setY(-2 + centre - tf.textHeight() * tf.scaleRatio() / 2);
}

}  // namespace tov
