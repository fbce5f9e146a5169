/*
 * Walks an SVG's XML with GLib's callback parser and records, under each id, the combined matrix
 * of the elements around it. parse() gives onStart and onEnd a shared ParseState whose stack
 * follows the open elements: onStart reads the top for the id, then pushes the element's own
 * transform combined with that top, and onEnd pops it again. parseTransform() turns attribute text
 * into a matrix, calling function() for one list entry at a time. ancestorTransform() later
 * answers from the map without going back to the XML.
 */
#include "platform/render/SvgStructure.h"

#include <glib.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tov {
namespace {

cairo_matrix_t identity() {
    cairo_matrix_t m;
    cairo_matrix_init_identity(&m);
    return m;
}

// "first, then second" as one matrix.
cairo_matrix_t then(const cairo_matrix_t& first, const cairo_matrix_t& second) {
    cairo_matrix_t out;
    cairo_matrix_multiply(&out, &first, &second);
    return out;
}

// The argument count is tested together with the name, so rotate(1 2) gives null just as an
// unknown name does.
std::optional<cairo_matrix_t> function(std::string_view name, const std::vector<double>& a) {
    constexpr double kDeg = M_PI / 180;
    cairo_matrix_t m = identity();
    auto n = a.size();
    if (name == "matrix" && n == 6) {
        cairo_matrix_init(&m, a[0], a[1], a[2], a[3], a[4], a[5]);
    } else if (name == "translate" && (n == 1 || n == 2)) {
        cairo_matrix_init_translate(&m, a[0], n == 2 ? a[1] : 0);
    } else if (name == "scale" && (n == 1 || n == 2)) {
        // A single factor scales both axes, so scale(2) equals scale(2 2); translate(5), by
        // contrast, leaves y at 0.
        cairo_matrix_init_scale(&m, a[0], n == 2 ? a[1] : a[0]);
    } else if (name == "rotate" && (n == 1 || n == 3)) {
        cairo_matrix_init_rotate(&m, a[0] * kDeg);
        if (n == 3) {
            // Rotation about a centre: move the centre to the origin, rotate, move back. For
            // rotate(90 10 0) the point (20, 0) goes to (10, 0), then (0, 10), then (10, 10),
            // while (10, 0) stays put.
            cairo_matrix_t to, back;
            cairo_matrix_init_translate(&to, -a[1], -a[2]);
            cairo_matrix_init_translate(&back, a[1], a[2]);
            m = then(then(to, m), back);
        }
    } else if (name == "skewX" && n == 1) {
        // Cairo takes xx, yx, xy, yy, x0, y0, so a tangent in third place adds y * tan to x:
        // skewX(45) moves (0, 10) to (10, 10).
        cairo_matrix_init(&m, 1, 0, std::tan(a[0] * kDeg), 1, 0, 0);
    } else if (name == "skewY" && n == 1) {
        cairo_matrix_init(&m, 1, std::tan(a[0] * kDeg), 0, 1, 0, 0);
    } else {
        return std::nullopt;
    }
    return m;
}

struct ParseState {
    // The bottom identity stands for the space outside the root element and keeps back() valid for
    // it; onEnd leaves it in place.
    std::vector<cairo_matrix_t> stack{identity()};
    // Borrowed from the SvgStructure being filled, which must outlive the parse.
    std::map<std::string, cairo_matrix_t, std::less<>>* ancestors;
};

void onStart(GMarkupParseContext*, const gchar*, const gchar** names, const gchar** values, gpointer data,
             GError**) {
    auto* state = static_cast<ParseState*>(data);
    cairo_matrix_t current = state->stack.back();
    cairo_matrix_t own = identity();
    for (int i = 0; names[i]; ++i) {
        std::string_view name = names[i];
        // Stores current, not own, so the order of the id and transform attributes does not
        // matter. With a repeated id, emplace keeps the first entry.
        if (name == "id") state->ancestors->emplace(values[i], current);
        // A malformed transform counts as identity and the parse goes on.
        if (name == "transform") own = SvgStructure::parseTransform(values[i]).value_or(identity());
    }
    state->stack.push_back(then(own, current));
}

void onEnd(GMarkupParseContext*, const gchar*, gpointer data, GError**) {
    auto* state = static_cast<ParseState*>(data);
    if (state->stack.size() > 1) state->stack.pop_back();
}

}  // namespace

// Blank text gives identity. For "translate(10 20) scale(2)" the point (1, 1) becomes (2, 2) and
// then (12, 22).
std::optional<cairo_matrix_t> SvgStructure::parseTransform(std::string_view text) {
    cairo_matrix_t result = identity();
    std::size_t i = 0;
    auto skipSeparators = [&] {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ',')) ++i;
    };
    for (skipSeparators(); i < text.size(); skipSeparators()) {
        std::size_t nameStart = i;
        while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
        std::string_view name = text.substr(nameStart, i - nameStart);
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t close = text.find(')', i);
        if (name.empty() || i >= text.size() || text[i] != '(' || close == std::string_view::npos)
            return std::nullopt;
        // strtod needs a terminated string; the copy also stops it from reading past the closing
        // bracket.
        std::string args(text.substr(i + 1, close - i - 1));
        std::vector<double> numbers;
        for (const char* p = args.c_str(); *p;) {
            if (std::isspace(static_cast<unsigned char>(*p)) || *p == ',') {
                ++p;
                continue;
            }
            char* end = nullptr;
            numbers.push_back(std::strtod(p, &end));
            // No progress means no number at p; without this exit the loop would not end. Numbers
            // need no separator: "10-5" reads as 10 and -5.
            if (end == p) return std::nullopt;
            p = end;
        }
        auto m = function(name, numbers);
        if (!m) return std::nullopt;
        // In a list the rightmost transform applies first.
        result = then(*m, result);
        i = close + 1;
    }
    return result;
}

std::optional<SvgStructure> SvgStructure::parse(std::string_view xml, std::string* error) {
    SvgStructure structure;
    ParseState state;
    state.ancestors = &structure._ancestors;
    GMarkupParser parser{onStart, onEnd, nullptr, nullptr, nullptr};
    GMarkupParseContext* context =
        g_markup_parse_context_new(&parser, G_MARKUP_TREAT_CDATA_AS_TEXT, &state, nullptr);
    GError* failure = nullptr;
    // end_parse reports a document that stops with elements still open. It runs only after a
    // successful first call, so failure is filled at most once.
    bool ok = g_markup_parse_context_parse(context, xml.data(), static_cast<gssize>(xml.size()), &failure) &&
              g_markup_parse_context_end_parse(context, &failure);
    g_markup_parse_context_free(context);
    if (!ok) {
        // The message is copied before the GError that owns it is freed.
        if (error) *error = failure ? failure->message : "unreadable XML";
        if (failure) g_error_free(failure);
        return std::nullopt;
    }
    return structure;
}

cairo_matrix_t SvgStructure::ancestorTransform(std::string_view id) const {
    auto it = _ancestors.find(id);
    return it == _ancestors.end() ? identity() : it->second;
}

}  // namespace tov
