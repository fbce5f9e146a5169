#include "localization/TextFitter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "localization/Utf8.h"

namespace tov {
namespace {

constexpr int kBreakPenalty = 1000;
constexpr int kMargin = 5;
// Unhinted widths scale with the size: over sizes 1 to 60 a line laid out at one size and
// scaled to another was measured within 0.02 pixels of its own layout, in every script.
constexpr double kScaledTolerance = 0.25;

int cut(double value) {
    return static_cast<int>(value);
}

// How far, in ems, a line's width may move when it is cut just after this character. Scripts
// whose letters change shape with their neighbours (joining scripts, the Indic scripts and
// their neighbours) can change by most of an em; elsewhere kerning moves a tenth at most.
double cutMargin(char32_t c) {
    bool contextual = (c >= 0x0600 && c <= 0x08FF) || (c >= 0x0900 && c <= 0x0DFF) ||
                      (c >= 0x0F00 && c <= 0x109F) || (c >= 0x1780 && c <= 0x18AF) ||
                      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
    return contextual ? 2.0 : 0.5;
}

// One fit: the text, the field, the width factor and the estimates shared by every size.
class Fitting {
public:
    Fitting(const LocField& field, std::string_view text, double factor)
        : _field(field), _text(text), _factor(factor), _boxWidth(cut(field.width())) {
        _charAt.assign(text.size() + 1, 0);
        std::size_t count = 0;
        for (std::size_t pos = 0; pos < text.size(); pos += Utf8::charLength(text, pos)) {
            _charAt[pos] = count++;
            _margins.push_back(cutMargin(Utf8::decodeAt(text, pos)));
        }
        _charAt[text.size()] = count;
        _charCount = count;
        for (std::size_t pos = 0; pos < text.size(); ++pos) {
            if (text[pos] == ' ') _blanks.push_back(_charAt[pos]);
        }
        _hasLineBreak = text.find('\n') != std::string_view::npos;
        if (!_margins.empty()) _widestMargin = *std::max_element(_margins.begin(), _margins.end());
    }

    // The line estimate at one size; stops counting once the size cannot fit.
    int estimateLines(int size, int limit, std::string& rebuilt) {
        useSize(size);
        rebuilt.assign(_text);
        if (!exceedsBox(0, _text.size(), _text, true)) return 1;
        if (!splitMayFit(limit)) return limit + 1;

        int count = 1;
        std::string partial;
        partial.reserve(_text.size());
        bool finishedExceed = false;  // a line before the last one is wider than the box
        std::size_t lastLineStart = 0;
        auto remeasure = [&] {
            finishedExceed = false;
            std::size_t start = 0;
            for (std::size_t end = partial.find('\n'); end != std::string::npos;
                 end = partial.find('\n', start)) {
                std::string_view line = std::string_view(partial).substr(start, end - start);
                finishedExceed = finishedExceed || exceedsBox(start, end, line, false);
                if (count == limit && failsFinalWidth(start, end, line)) return false;
                start = end + 1;
            }
            lastLineStart = start;
            return true;
        };
        for (std::size_t pos = 0; pos < _text.size();) {
            std::size_t length = Utf8::charLength(_text, pos);
            partial.append(_text.substr(pos, length));
            pos += length;
            if (partial.back() == '\n' && !remeasure()) return limit + 1;
            std::string_view lastLine = std::string_view(partial).substr(lastLineStart);
            if (!finishedExceed && !exceedsBox(lastLineStart, pos, lastLine, false)) continue;
            ++count;
            auto blank = partial.rfind(' ');
            if (blank != std::string::npos) {
                partial[blank] = '\n';
            } else {
                partial.replace(Utf8::lastCharStart(partial), std::string::npos, "\n");
                count += kBreakPenalty;
            }
            if (count > limit || !remeasure()) return std::max(count, limit + 1);
        }
        rebuilt = std::move(partial);
        return count;
    }

    TextFitter::Result fit(int maxLine, int start) {
        // With at most 999 lines, a size where a character had to give way never fits.
        maxLine = std::clamp(maxLine, 1, 999);
        const int boxHeight = cut(_field.height());
        std::string rebuilt;
        for (int attempt = 1; attempt <= TextFitter::kMaxAttempts; ++attempt) {
            int size = start - attempt;
            if (estimateLines(size, maxLine, rebuilt) > maxLine) continue;
            LocField::Extent extent = _field.measureText(rebuilt, size);
            if (extent.height + kMargin > boxHeight || extent.width * _factor + kMargin > _boxWidth) continue;
            return {std::move(rebuilt), size};
        }
        return {std::string(_text), start - TextFitter::kMaxAttempts};
    }

private:
    void useSize(int size) {
        _size = size;
        if (_estimates.empty() && !_estimatesTried) {
            _estimatesTried = true;
            _estimates = _field.estimatePrefixWidths(_text, size);
            _estimateSize = size;
            if (_estimates.size() != _charCount + 1) _estimates.clear();
        }
    }

    // Decides width * factor > threshold for the text between two byte offsets: by the
    // estimate when it is more than an em away, else by `exact` on the measured width.
    template <typename Exact>
    bool widerThan(std::size_t from, std::size_t to, double threshold, std::string_view line, bool whole,
                   Exact exact) const {
        std::size_t first = _charAt[from];
        std::size_t last = _charAt[to];
        if (!_estimates.empty() && last > first) {
            // Sizes below 1 are laid out at 1.
            double em = std::max(1, _size);
            double scale = em / std::max(1, _estimateSize);
            double margin = em * std::max(_margins[first], _margins[last - 1]);
            const auto& a = _estimates[first];
            const auto& b = _estimates[last];
            if ((std::max(0.0, b.high - a.low) * scale + margin) * _factor < threshold) return false;
            if ((std::max(0.0, b.low - a.high) * scale - margin) * _factor > threshold) return true;
        }
        if (auto scaled = scaledMeasurement(from, to, whole)) {
            if (*scaled * _factor < threshold - kScaledTolerance) return false;
            if (*scaled * _factor > threshold + kScaledTolerance) return true;
        }
        return exact(measured(from, to, line, whole));
    }

    // The width measured for the same characters at another size, scaled to this one.
    std::optional<double> scaledMeasurement(std::size_t from, std::size_t to, bool whole) const {
        auto found = _latest.find(std::make_tuple(from, to, whole));
        if (found == _latest.end()) return std::nullopt;
        const auto& [em, width] = found->second;
        return width * std::max(1, _size) / em;
    }

    // Whether the text can be split at blanks into `limit` lines that each leave the box's
    // margin free, judged by the estimates' lower bounds. A fitted text is such a split, so a
    // size where even the fewest lines by the lower bounds (which splitting greedily gives, as
    // a line's bound only grows with the line) are too many cannot fit. A text with its own
    // line breaks is not judged: they do not count against the limit.
    bool splitMayFit(int limit) const {
        if (_estimates.empty() || _hasLineBreak) return true;
        double em = std::max(1, _size);
        double scale = em / std::max(1, _estimateSize);
        double margin = em * _widestMargin;
        double room = _boxWidth - static_cast<double>(kMargin);
        auto fits = [&](std::size_t first, std::size_t last) {
            return (std::max(0.0, _estimates[last].low - _estimates[first].high) * scale - margin) *
                       _factor <=
                   room;
        };
        int lines = 1;
        std::size_t start = 0;
        std::optional<std::size_t> end;  // the furthest blank the current line may end at
        for (std::size_t i = 0; i <= _blanks.size();) {
            std::size_t candidate = i < _blanks.size() ? _blanks[i] : _charCount;
            if (candidate >= start && fits(start, candidate)) {
                end = candidate;
                ++i;
                continue;
            }
            if (!end || ++lines > limit) return false;
            start = *end + 1;
            end.reset();
        }
        return true;
    }

    // Exact widths, measured once per line and size.
    double measured(std::size_t from, std::size_t to, std::string_view line, bool whole) const {
        auto key = std::make_tuple(from, to, _size, whole);
        auto found = _measured.find(key);
        if (found != _measured.end()) return found->second;
        double width = whole ? _field.measureText(line, _size).width : _field.measureLineWidth(line, _size);
        _measured.emplace(key, width);
        _latest[std::make_tuple(from, to, whole)] = {std::max(1, _size), width};
        return width;
    }

    // The estimate's rule for a line, or for the whole text: its width cut to an integer
    // exceeds the box. The whole text may hold line breaks; its estimate is not used then.
    bool exceedsBox(std::size_t from, std::size_t to, std::string_view line, bool whole) const {
        bool estimable = !whole || line.find('\n') == std::string_view::npos;
        auto exact = [this](double width) { return cut(width * _factor) > _boxWidth; };
        if (!estimable) return exact(measured(from, to, line, whole));
        return widerThan(from, to, _boxWidth + 1.0, line, whole, exact);
    }

    // The final rule for a finished line: its width plus the margin exceeds the box.
    bool failsFinalWidth(std::size_t from, std::size_t to, std::string_view line) const {
        auto exact = [this](double width) { return width * _factor + kMargin > _boxWidth; };
        return widerThan(from, to, _boxWidth - static_cast<double>(kMargin), line, false, exact);
    }

    const LocField& _field;
    std::string_view _text;
    double _factor;
    int _boxWidth;
    int _size = 0;
    std::vector<std::size_t> _charAt;  // character index at each character's first byte
    std::size_t _charCount = 0;
    std::vector<double> _margins;  // per character, in ems
    double _widestMargin = 0;
    std::vector<std::size_t> _blanks;  // character indices of the blanks
    bool _hasLineBreak = false;
    mutable std::map<std::tuple<std::size_t, std::size_t, int, bool>, double> _measured;
    // The last exact width of each line, with the em it was laid out at.
    mutable std::map<std::tuple<std::size_t, std::size_t, bool>, std::pair<double, double>> _latest;
    std::vector<LocField::PrefixEstimate> _estimates;
    int _estimateSize = 0;
    bool _estimatesTried = false;
};

}  // namespace

double TextFitter::widthFactor(double ratio) {
    double hundredths = std::floor(ratio * 100 + 0.5);
    return hundredths == 75 || hundredths == 80 ? 1.1 : 1.0;
}

TextFitter::Result TextFitter::fit(const LocField& field, std::string_view text, int maxLine, int start,
                                   double factor) {
    return Fitting(field, text, factor).fit(maxLine, start);
}

}  // namespace tov
