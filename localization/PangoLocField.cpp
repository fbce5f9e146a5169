/*
 * Measures text with Pango for the code that fits texts into fields. The field keeps its text,
 * size, weight and language, and hands them to a Measurer that each thread has for itself and that
 * remembers the last font and language set. laidOut() measures the field's own text as it stands,
 * while the other measuring methods try out a given text and size in bold without changing the
 * field. estimatePrefixWidths() gets the widths of all prefixes from a single layout, sparing a
 * measurement for each one.
 */
#include "localization/PangoLocField.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "localization/Utf8.h"

namespace tov {
namespace {

// Smaller sizes, zero and negative ones included, are measured as this size.
constexpr double kMinSize = 1;

// Only the last family differs. Chinese, Japanese and Korean share code points for many characters
// that are drawn differently, so the language must choose the font. Two letters are compared, so
// "ja" and "ja-JP" give the same list.
const char* familiesFor(std::string_view language) {
    if (language.substr(0, 2) == "ja") {
        return "Noto Sans, Noto Sans Arabic, Noto Sans Thai, Noto Sans Devanagari, Noto Sans CJK JP";
    }
    if (language.substr(0, 2) == "ko") {
        return "Noto Sans, Noto Sans Arabic, Noto Sans Thai, Noto Sans Devanagari, Noto Sans CJK KR";
    }
    return "Noto Sans, Noto Sans Arabic, Noto Sans Thai, Noto Sans Devanagari, Noto Sans CJK SC";
}

// A context and layout per thread on the thread's default font map (Pango's font maps are not
// shared across threads): the text drawn on the thread uses the same map, so each font's data is
// loaded once, not once for measuring and again for drawing.
class Measurer {
public:
    Measurer() {
        // Pango owns the default map and returns it without a new reference, so one is taken here
        // to match the unref in the destructor.
        _fontMap = PANGO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default()));
        _context = pango_font_map_create_context(_fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        // With hinting and glyph rounding off, widths are not snapped to whole pixels and grow
        // evenly with the size, which a search for a fitting size relies on.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(_context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(_context, FALSE);
        _layout = pango_layout_new(_context);
        _font = pango_font_description_new();
    }
    ~Measurer() {
        pango_font_description_free(_font);
        g_object_unref(_layout);
        g_object_unref(_context);
        g_object_unref(_fontMap);
    }
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    LocField::Extent measure(std::string_view text, double size, bool bold, const std::string& language) {
        layOut(text, size, bold, language);
        PangoRectangle logical;
        pango_layout_get_extents(_layout, nullptr, &logical);
        // Pango gives even an empty layout the height of a line; here an empty text takes no room
        // at all.
        if (text.empty()) return {};
        return {static_cast<double>(logical.width) / PANGO_SCALE,
                static_cast<double>(logical.height) / PANGO_SCALE};
    }

    // Clusters of the laid-out text in text order: first byte and logical width.
    std::vector<std::pair<int, double>> clusters(std::string_view text, double size,
                                                 const std::string& language) {
        // Bold is fixed here, as in measureText(), so that estimates and measurements speak of the
        // same font.
        layOut(text, size, true, language);
        std::vector<std::pair<int, double>> found;
        PangoLayoutIter* iter = pango_layout_get_iter(_layout);
        do {
            // In a do-while loop, continue jumps to the condition, so the iterator still moves on
            // to the next cluster.
            if (!pango_layout_iter_get_run_readonly(iter)) continue;  // a line's end
            PangoRectangle logical;
            pango_layout_iter_get_cluster_extents(iter, nullptr, &logical);
            found.emplace_back(pango_layout_iter_get_index(iter),
                               static_cast<double>(logical.width) / PANGO_SCALE);
        } while (pango_layout_iter_next_cluster(iter));
        pango_layout_iter_free(iter);
        // Pango walks a line from left to right as drawn, so right-to-left text comes with falling
        // byte positions. The caller needs them rising.
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    void layOut(std::string_view text, double size, bool bold, const std::string& language) {
        if (language != _language) {
            _language = language;
            pango_context_set_language(_context, pango_language_from_string(language.c_str()));
            pango_font_description_set_family(_font, familiesFor(language));
            pango_layout_context_changed(_layout);
            // No real size is negative, so this makes the next test set the font again with the
            // new families.
            _fontSize = -1;
        }
        if (size != _fontSize || bold != _bold) {
            _fontSize = size;
            _bold = bold;
            // Pango counts in units of 1/1024, so size 12 is passed as 12288. An absolute size
            // does not depend on the screen's resolution.
            pango_font_description_set_absolute_size(_font, size * PANGO_SCALE);
            pango_font_description_set_weight(_font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            pango_layout_set_font_description(_layout, _font);
        }
        // The length is passed because a string_view need not end in a zero byte.
        pango_layout_set_text(_layout, text.data(), static_cast<int>(text.size()));
    }

    PangoFontMap* _fontMap;
    PangoContext* _context;
    PangoLayout* _layout;
    PangoFontDescription* _font;
    std::string _language;
    double _fontSize = -1;
    bool _bold = false;
};

Measurer& measurer() {
    // Built on a thread's first measurement and freed when that thread ends.
    thread_local Measurer instance;
    return instance;
}

}  // namespace

PangoLocField::PangoLocField(double width, double height, double fontSize, std::string language)
    : _width(width), _height(height), _size(fontSize), _language(std::move(language)) {}

void PangoLocField::setBoldSize(double size) {
    _size = size;
    _bold = true;
    _mixedSizes = false;
}

LocField::Extent PangoLocField::laidOut() const {
    return measurer().measure(_text, std::max(_size, kMinSize), _bold, _language);
}

LocField::Extent PangoLocField::measureText(std::string_view text, double size) const {
    return measurer().measure(text, std::max(size, kMinSize), true, _language);
}

double PangoLocField::measureLineWidth(std::string_view line, double size) const {
    return measureText(line, size).width;
}

std::vector<LocField::PrefixEstimate> PangoLocField::estimatePrefixWidths(std::string_view text,
                                                                          double size) const {
    auto clusters = measurer().clusters(text, std::max(size, kMinSize), _language);
    // The first entry stands for the empty prefix, so entry n belongs to the first n characters.
    std::vector<PrefixEstimate> prefix{{0, 0}};
    double before = 0;  // room taken by the clusters that start before the current character
    std::size_t next = 0;
    double current = 0;  // width of the cluster the current character belongs to
    for (std::size_t pos = 0; pos < text.size(); pos += Utf8::charLength(text, pos)) {
        if (next < clusters.size() && static_cast<std::size_t>(clusters[next].first) <= pos) {
            before += current;
            current = clusters[next++].second;
        }
        std::size_t end = pos + Utf8::charLength(text, pos);
        // The cluster is complete when the next one starts at or before this character's end, or
        // when nothing follows.
        bool clusterEnds = end >= text.size() || next >= clusters.size() ||
                           static_cast<std::size_t>(clusters[next].first) <= end;
        if (clusterEnds) {
            prefix.push_back({before + current, before + current});
        } else {
            // Inside a cluster the width is uncertain, so the first number leaves the cluster out
            // and the second counts it whole. Take "e", a 2-byte combining accent and "a", with
            // clusters at byte 0 (width 8) and byte 3 (width 10): the entries are {0, 0}, {0, 8},
            // {8, 8} and {18, 18}.
            prefix.push_back({before, before + current});
        }
    }
    return prefix;
}

}  // namespace tov
