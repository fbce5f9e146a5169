#include "localization/TextFitter.h"

#include <algorithm>
#include <cmath>

#include "localization/Utf8.h"

namespace tov {
namespace {

constexpr int kBreakPenalty = 1000;
constexpr int kMargin = 5;

int cut(double value) { return static_cast<int>(value); }

// The widest line of text, the last line left out.
double widestFinishedLine(const LocField& field, std::string_view text, int size) {
    double widest = 0;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        widest = std::max(widest, field.measureLineWidth(text.substr(start, end - start), size));
        start = end + 1;
    }
    return widest;
}

}  // namespace

double TextFitter::widthFactor(double ratio) {
    double hundredths = std::floor(ratio * 100 + 0.5);
    return hundredths == 75 || hundredths == 80 ? 1.1 : 1.0;
}

int TextFitter::estimateLines(const LocField& field, std::string_view text, int size, double factor, int limit,
                              std::string& rebuilt) {
    const int boxWidth = cut(field.width());
    rebuilt.assign(text);
    if (cut(field.measureText(text, size).width * factor) <= boxWidth) return 1;

    int count = 1;
    std::string partial;
    partial.reserve(text.size());
    double finished = 0;          // widest line before the last line break of partial
    std::size_t lastLineStart = 0;
    auto remeasure = [&] {
        finished = widestFinishedLine(field, partial, size);
        auto lastBreak = partial.rfind('\n');
        lastLineStart = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = Utf8::charLength(text, pos);
        partial.append(text.substr(pos, length));
        pos += length;
        if (partial.back() == '\n') remeasure();
        std::string_view lastLine = std::string_view(partial).substr(lastLineStart);
        double widest = std::max(finished, field.measureLineWidth(lastLine, size));
        if (cut(widest * factor) <= boxWidth) continue;
        ++count;
        auto blank = partial.rfind(' ');
        if (blank != std::string::npos) {
            partial[blank] = '\n';
        } else {
            partial.replace(Utf8::lastCharStart(partial), std::string::npos, "\n");
            count += kBreakPenalty;
        }
        if (count > limit) break;
        remeasure();
    }
    rebuilt = std::move(partial);
    return count;
}

TextFitter::Result TextFitter::fit(const LocField& field, std::string_view text, int maxLine, int start,
                                   double factor) {
    const int boxWidth = cut(field.width());
    const int boxHeight = cut(field.height());
    std::string rebuilt;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        int size = start - attempt;
        if (estimateLines(field, text, size, factor, maxLine, rebuilt) > maxLine) continue;
        LocField::Extent extent = field.measureText(rebuilt, size);
        if (extent.height + kMargin > boxHeight || extent.width * factor + kMargin > boxWidth) continue;
        return {std::move(rebuilt), size};
    }
    return {std::string(text), start - kMaxAttempts};
}

}  // namespace tov
