/*
 * Turns text and format runs into a Pango layout, measures it and draws it line by line. set()
 * stores the byte offsets of the characters first, because applyRuns() needs them to convert run
 * indices, and calls measure() last, once text, attributes and width are in place. Centre and
 * right alignment are not given to Pango but kept as one shift per line in _lineShift, which
 * computeBoxes() and draw() both add, so hit boxes match the picture. Character boxes are computed
 * on first request and kept until the next set().
 */
#include "platform/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/TextEngine.h"
#include "platform/render/Utf8Text.h"

namespace tov {
namespace {

constexpr double kMinSize = 0.5;
constexpr double kMaxSize = 1000;

// Pango counts in 1/1024 of a unit, so 1536 becomes 1.5.
double toPx(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

TextFormat resolved(const TextFormat& format) {
    TextFormat f = TextFormat::defaults();
    f.merge(format);
    return f;
}

int pangoSize(const TextFormat& f) {
    // Sizes are held between 0.5 and 1000, and NaN or infinity falls back to 12. The dereference
    // relies on a resolved format, in which size is set.
    double size = std::isfinite(*f.size) ? std::clamp(*f.size, kMinSize, kMaxSize) : 12.0;
    return static_cast<int>(size * PANGO_SCALE);
}

// The list takes ownership of the attribute, so callers do not free it. Positions are bytes, not
// characters.
void insert(PangoAttrList* list, PangoAttribute* attr, guint start, guint end) {
    attr->start_index = start;
    attr->end_index = end;
    pango_attr_list_insert(list, attr);
}

guint16 channel16(std::uint32_t rgb, int shift) {
    // Multiplying by 257 spreads 8 bits over 16: 0xFF gives 65535 and 0x80 gives 32896.
    return static_cast<guint16>(((rgb >> shift) & 0xFF) * 257);
}

}  // namespace

// Binds the layout to the context of the constructing thread, so measuring and drawing belong on
// that thread too.
TextLayout::TextLayout() : _layout(pango_layout_new(TextEngine::context())), _offsets{0}, _lineShift{0} {}

TextLayout::~TextLayout() {
    g_object_unref(_layout);
}

void TextLayout::set(std::string_view text, const std::vector<TextRun>& runs, double wrapWidth,
                     double alignWidth, std::string_view language) {
    std::string clean = Utf8Text::sanitize(text);
    _offsets = Utf8Text::charOffsets(clean);
    pango_layout_set_text(_layout, clean.data(), static_cast<int>(clean.size()));
    std::string lang = language.empty() ? TextEngine::language() : std::string(language);
    applyRuns(runs, lang);
    bool wraps = wrapWidth >= 0;
    // A wrap width of 96 becomes 98304 units; -1 tells Pango not to break lines by width.
    pango_layout_set_width(_layout, wraps ? static_cast<int>(wrapWidth * PANGO_SCALE) : -1);
    pango_layout_set_wrap(_layout, PANGO_WRAP_WORD_CHAR);
    // One alignment serves the whole layout, and the first run supplies it.
    TextAlign align =
        runs.empty() ? TextAlign::Left : resolved(runs.front().format).align.value_or(TextAlign::Left);
    // Justifying stretches lines to the wrap width, so it is left off when there is none.
    pango_layout_set_justify(_layout, wraps && align == TextAlign::Justify);
    measure(align, alignWidth);
    // Text and line shifts have changed, so the cached boxes no longer fit.
    _boxesReady = false;
}

void TextLayout::applyRuns(const std::vector<TextRun>& runs, std::string_view language) {
    // The first run's font also becomes the layout's base font, which covers characters outside
    // the runs. With no runs, the defaults are used.
    TextFormat first = resolved(runs.empty() ? TextFormat{} : runs.front().format);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, TextEngine::familyList(*first.font, language).c_str());
    // An absolute size is in device units, not points, so the font map's resolution does not scale
    // it.
    pango_font_description_set_absolute_size(desc, pangoSize(first));
    pango_font_description_set_weight(desc, *first.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(_layout, desc);
    pango_font_description_free(desc);

    PangoAttrList* list = pango_attr_list_new();
    std::string lang(language);
    // Spans the whole text, since the language influences how glyphs are shaped as well as which
    // family is chosen.
    insert(list, pango_attr_language_new(pango_language_from_string(lang.c_str())), 0, G_MAXUINT);
    std::size_t chars = charCount();
    for (const TextRun& run : runs) {
        // Runs reaching past the text are cut to it. The end may equal the character count, so
        // _offsets needs an entry for the end of the text too.
        std::size_t b = std::min(run.begin, chars), e = std::min(run.end, chars);
        if (b >= e) continue;
        // With offsets 0, 1, 3 for "aé", the run 1-2 covers bytes 1 to 3.
        auto start = static_cast<guint>(_offsets[b]), end = static_cast<guint>(_offsets[e]);
        TextFormat f = resolved(run.format);
        insert(list, pango_attr_family_new(TextEngine::familyList(*f.font, language).c_str()), start, end);
        insert(list, pango_attr_size_new_absolute(pangoSize(f)), start, end);
        insert(list, pango_attr_weight_new(*f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL), start, end);
        insert(list, pango_attr_style_new(*f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL), start, end);
        insert(list, pango_attr_underline_new(*f.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE),
               start, end);
        insert(list,
               pango_attr_foreground_new(channel16(*f.color, 16), channel16(*f.color, 8),
                                         channel16(*f.color, 0)),
               start, end);
    }
    pango_layout_set_attributes(_layout, list);
    // The layout holds its own reference, so this releases just the local one.
    pango_attr_list_unref(list);
}

void TextLayout::measure(TextAlign align, double alignWidth) {
    _lineShift.clear();
    _width = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(_layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        double lineWidth = toPx(logical.width);
        double target = 0;
        // A 60-wide line in 96 is moved by 18 when centred and by 36 when right aligned. A
        // 120-wide line gets -12 or -24 and sticks out.
        if (align == TextAlign::Center) target = (alignWidth - lineWidth) / 2;
        if (align == TextAlign::Right) target = alignWidth - lineWidth;
        // Subtracting logical.x cancels the position Pango gave the line, which may not be 0 for
        // right-to-left text, so target counts from the left edge.
        _lineShift.push_back(target - toPx(logical.x));
        _width = std::max(_width, lineWidth);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    PangoRectangle extents;
    pango_layout_get_extents(_layout, nullptr, &extents);
    // Pango gives an empty text one line with a height; here it measures 0 by 0.
    _height = charCount() == 0 ? 0 : toPx(extents.height);
    if (charCount() == 0) _width = 0;
}

int TextLayout::lineCount() const {
    return pango_layout_get_line_count(_layout);
}

int TextLayout::unknownGlyphs() const {
    return pango_layout_get_unknown_glyphs_count(_layout);
}

std::size_t TextLayout::charIndexOfByte(int byteIndex) const {
    // Finds the last character starting at or before the byte. With offsets 0, 1, 3, byte 2 gives
    // index 1. The offsets must ascend from 0, or the final subtraction could go below zero.
    auto it =
        std::upper_bound(_offsets.begin(), _offsets.end(), static_cast<std::size_t>(std::max(byteIndex, 0)));
    return static_cast<std::size_t>(it - _offsets.begin()) - 1;
}

// One pass over the layout with an iterator: far cheaper than a lookup per character.
void TextLayout::computeBoxes() const {
    _boxes.assign(charCount(), std::nullopt);
    PangoLayoutIter* iter = pango_layout_get_iter(_layout);
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    std::size_t lineNo = 0;
    do {
        PangoLayoutLine* current = pango_layout_iter_get_line_readonly(iter);
        // The iterator has no line number, so a changed line pointer is what advances the count
        // into _lineShift.
        if (current != line) {
            line = current;
            ++lineNo;
        }
        // The iterator moves in visual order, which differs from text order in right-to-left text,
        // so the index comes from the byte position and not from a counter.
        std::size_t index = charIndexOfByte(pango_layout_iter_get_index(iter));
        // Positions past the last character have no slot, and a character met twice keeps its
        // first box. continue still advances the iterator, as the loop condition does that.
        if (index >= _boxes.size() || _boxes[index]) continue;
        PangoRectangle r;
        pango_layout_iter_get_char_extents(iter, &r);
        double shift = lineNo < _lineShift.size() ? _lineShift[lineNo] : 0;
        _boxes[index] = Box{toPx(r.x) + shift, toPx(r.y), toPx(r.width), toPx(r.height)};
    } while (pango_layout_iter_next_char(iter));
    pango_layout_iter_free(iter);
    _boxesReady = true;
}

std::optional<TextLayout::Box> TextLayout::charBox(std::size_t index) const {
    if (!_boxesReady) computeBoxes();
    // Null for an index past the end and for a character the iterator did not visit.
    return index < _boxes.size() ? _boxes[index] : std::nullopt;
}

std::vector<std::string> TextLayout::fontFamilies() const {
    std::vector<std::string> families;
    PangoLayoutIter* iter = pango_layout_get_iter(_layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // Pango returns a null run at the end of a line.
        if (!run) continue;
        PangoFontDescription* desc = pango_font_describe(run->item->analysis.font);
        // The name belongs to the description, so it is copied before that is freed.
        std::string family = pango_font_description_get_family(desc);
        pango_font_description_free(desc);
        if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return families;
}

void TextLayout::draw(cairo_t* cr, double x, double y) const {
    if (charCount() == 0) return;
    PangoLayoutIter* iter = pango_layout_get_iter(_layout);
    std::size_t lineNo = 0;
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle inLayout, own;
        pango_layout_iter_get_line_extents(iter, nullptr, &inLayout);
        pango_layout_line_get_extents(line, nullptr, &own);
        double shift = lineNo < _lineShift.size() ? _lineShift[lineNo] : 0;
        // The difference of the two x values is the line's origin within the layout; the shift
        // then aligns it. With both at 0, a shift of 18 and x 2, the line starts at 20.
        // Vertically, Pango draws from the baseline, not from the top of the line.
        cairo_move_to(cr, x + toPx(inLayout.x - own.x) + shift,
                      y + toPx(pango_layout_iter_get_baseline(iter)));
        pango_cairo_show_layout_line(cr, line);
        ++lineNo;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

}  // namespace tov
