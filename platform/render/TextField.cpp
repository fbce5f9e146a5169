/*
 * Keeps a text, the format runs over it and a box, and lays them out when a measurement or a
 * drawing asks for it. Text setters end in replaceText(), which refreshes the length and joins
 * equal runs; these and the format, box, wrap and language setters go through changed(), which
 * drops the cached layout and requests a redraw. layout() rebuilds the cache on demand, also after
 * a language change. The layout knows nothing of the gutter, so getCharBoundaries() and
 * drawContent() add it. Clicks run from stage point to character to its format's url, and from
 * there to a TextEvent.
 */
#include "platform/render/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/render/CairoCanvas.h"
#include "platform/render/HtmlText.h"
#include "platform/render/TextEngine.h"
#include "platform/render/TextEvent.h"
#include "platform/render/Utf8Text.h"

namespace tov {
namespace {

// Valid UTF-8 with '\n' line breaks: text appended later cannot join with a stray byte at the
// end into one character, which would leave the runs longer than the text.
std::string cleanText(std::string_view raw) {
    std::string text = Utf8Text::sanitize(raw);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        // "\r\n" and a lone "\r" both become one '\n': "a\r\nb\rc" turns into "a\nb\nc".
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

// Starts from the defaults so that the result has every field set, as the stored runs require.
TextFormat resolved(const TextFormat& format) {
    TextFormat f = TextFormat::defaults();
    f.merge(format);
    return f;
}

// Makes a run boundary at index.
void splitAt(std::vector<TextRun>& runs, std::size_t index) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Strict comparisons: an index on an existing boundary, at 0 or at the end of the text
        // splits nothing, so no empty run arises.
        if (runs[i].begin < index && index < runs[i].end) {
            TextRun tail = runs[i];
            tail.begin = index;
            runs[i].end = index;
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            return;
        }
    }
}

// Drops empty runs and merges neighbours with equal formats. Runs must come in text order; 0-2 and
// 2-5 with one format become 0-5.
void joinEqual(std::vector<TextRun>& runs) {
    std::vector<TextRun> out;
    for (auto& run : runs) {
        if (run.begin >= run.end) continue;
        if (!out.empty() && out.back().format == run.format && out.back().end == run.begin) {
            out.back().end = run.end;
        } else {
            out.push_back(std::move(run));
        }
    }
    runs = std::move(out);
}

}  // namespace

TextField::TextField() : _defaultFormat(TextFormat::defaults()) {
    // The listener captures this, so it serves the object at this address.
    addEventListener(MouseEvent::CLICK, [this](Event& e) { onClick(e); });
}

void TextField::replaceText(std::string text, std::vector<TextRun> runs) {
    _text = std::move(text);
    _length = Utf8Text::length(_text);
    _runs = std::move(runs);
    // For an empty text this removes the lone 0-0 run, leaving _runs empty; readers of _runs have
    // to allow for that.
    joinEqual(_runs);
    changed();
}

void TextField::changed() {
    _layoutValid = false;
    invalidate();
}

void TextField::setText(std::string_view text) {
    std::string clean = cleanText(text);
    std::size_t n = Utf8Text::length(clean);
    replaceText(std::move(clean), {{0, n, resolved(_defaultFormat)}});
}

// Characters already there keep their runs, and the addition gets the default format. With a
// length of 2 and three new characters the new run is 2-5, and replaceText() joins it to its
// neighbour if the formats match.
void TextField::appendText(std::string_view text) {
    std::string added = cleanText(text);
    std::vector<TextRun> runs = _runs;
    std::size_t n = Utf8Text::length(added);
    runs.push_back({_length, _length + n, resolved(_defaultFormat)});
    replaceText(_text + added, std::move(runs));
}

std::string TextField::htmlText() const {
    return HtmlText::toHtml(_text, _runs);
}

void TextField::setHtmlText(std::string_view html) {
    // The resolved default is the base for the tags, so runs without a font or size tag still
    // carry one.
    HtmlText::Result parsed = HtmlText::parse(html, resolved(_defaultFormat));
    for (const std::string& problem : parsed.problems) {
        Log::write("[Render] htmlText of \"" + name() + "\": " + problem);
    }
    for (const TextRun& run : parsed.runs) checkFont(run.format);
    replaceText(std::move(parsed.text), std::move(parsed.runs));
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    checkFont(format);
    // Affects text set later; the current runs and layout stay as they are.
    _defaultFormat.merge(format);
}

void TextField::checkFont(const TextFormat& format) {
    if (!format.font || *format.font == _unknownFont || TextEngine::isKnownFont(*format.font)) return;
    _unknownFont = *format.font;
    Log::write("[Render] text field \"" + name() + "\": unknown font \"" + _unknownFont +
               "\", using Noto Sans");
}

// Turns the -1 conventions into a half-open range inside the text. With length 5, (3, -1) gives
// 3-4, (3, 99) gives 3-5, and (9, -1) gives the empty 5-5. An end before begin is raised to begin.
std::pair<std::size_t, std::size_t> TextField::range(int begin, int end) const {
    if (begin < 0) return {0, _length};
    auto b = std::min(static_cast<std::size_t>(begin), _length);
    auto e = end < 0 ? b + 1 : static_cast<std::size_t>(end);
    return {b, std::clamp(e, b, _length)};
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    auto [b, e] = range(begin, end);
    std::optional<TextFormat> result;
    for (const TextRun& run : _runs) {
        // Skips runs that lie wholly outside the range; the first one left is copied and later
        // ones strip the fields that differ.
        if (run.end <= b || run.begin >= e) continue;
        if (result) {
            result->intersect(run.format);
        } else {
            result = run.format;
        }
    }
    // Reached without a result when no run overlaps, as in an empty field or past the end.
    return result ? *result : resolved(_defaultFormat);
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    auto [b, e] = range(begin, end);
    if (b >= e) return;
    checkFont(format);
    // Splitting at both ends first makes each run lie either inside or outside the range. A run
    // 0-10 with range 3-6 becomes 0-3, 3-6 and 6-10, and the format goes to the middle one.
    splitAt(_runs, b);
    splitAt(_runs, e);
    for (TextRun& run : _runs) {
        if (run.begin >= b && run.end <= e) run.format.merge(format);
    }
    joinEqual(_runs);
    changed();
}

std::uint32_t TextField::textColor() const {
    // Mixed colours are not reported: the first run decides.
    return _runs.empty() ? resolved(_defaultFormat).color.value_or(0)
                         : _runs.front().format.color.value_or(0);
}

void TextField::setTextColor(std::uint32_t rgb) {
    TextFormat color;
    // Drops the top byte, so 0xFF112233 is stored as 0x112233. The default format changes too, and
    // later text takes the same colour.
    color.color = rgb & 0xFFFFFF;
    _defaultFormat.merge(color);
    for (TextRun& run : _runs) run.format.merge(color);
    joinEqual(_runs);
    changed();
}

void TextField::setWidth(double width) {
    // The box is in local units, so the wanted width is divided by the scale: 200 at scaleX 2
    // gives a box of 100. Mirroring does not count, and at scale 0 the call has no effect.
    double s = std::abs(scaleX());
    if (s > 0) setBoxSize(width / s, _boxHeight);
}

void TextField::setHeight(double height) {
    double s = std::abs(scaleY());
    if (s > 0) setBoxSize(_boxWidth, height / s);
}

void TextField::setBoxSize(double width, double height) {
    // NaN, infinite and negative sizes become 0 before the comparison; a NaN would otherwise
    // differ from itself each time.
    width = std::isfinite(width) ? std::max(width, 0.0) : 0;
    height = std::isfinite(height) ? std::max(height, 0.0) : 0;
    if (width == _boxWidth && height == _boxHeight) return;
    _boxWidth = width;
    _boxHeight = height;
    changed();
}

void TextField::setLanguage(std::string tag) {
    if (tag == _language) return;
    _language = std::move(tag);
    changed();
}

void TextField::setWordWrap(bool on) {
    if (on == _wordWrap) return;
    _wordWrap = on;
    changed();
}

bool TextField::laidOut() const {
    return _layoutValid && _layoutLanguage == TextEngine::languageSerial();
}

const TextLayout& TextField::layout() const {
    if (!laidOut()) {
        // A 100-wide box leaves 96 between the gutters; boxes narrower than 4 leave 0. Without
        // wrapping, -1 turns line breaking off, but inner is still passed so that lines align
        // within the box.
        double inner = std::max(_boxWidth - 2 * kGutter, 0.0);
        _layout.set(_text, _runs, _wordWrap ? inner : -1, inner, _language);
        _layoutValid = true;
        _layoutLanguage = TextEngine::languageSerial();
    }
    return _layout;
}

std::optional<Rect> TextField::getCharBoundaries(int index) const {
    if (index < 0) return std::nullopt;
    auto box = layout().charBox(static_cast<std::size_t>(index));
    if (!box) return std::nullopt;
    return Rect{box->x + kGutter, box->y + kGutter, box->width, box->height};
}

// Scans in text order and returns the first hit. The layout caches its boxes, so later lookups
// cost a comparison per character, not a new layout.
int TextField::getCharIndexAtPoint(double x, double y) const {
    for (std::size_t i = 0; i < _length; ++i) {
        auto box = getCharBoundaries(static_cast<int>(i));
        if (box && box->contains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

void TextField::onClick(Event& event) {
    auto* mouse = event.as<MouseEvent>();
    // Clicks whose target is another object are ignored.
    if (!mouse || event.targetObject() != this) return;
    Point local = globalToLocal({mouse->stageX(), mouse->stageY()});
    int index = getCharIndexAtPoint(local.x, local.y);
    if (index < 0) return;
    // With end left at -1 this reads the format of the clicked character alone.
    std::string url = getTextFormat(index).url.value_or("");
    if (url.empty()) return;
    static constexpr std::string_view kEvent = "event:";
    // "event:buy" is sent as "buy"; another url goes out unchanged.
    TextEvent link(TextEvent::LINK, url.starts_with(kEvent) ? url.substr(kEvent.size()) : url);
    dispatchEvent(link);
}

void TextField::drawContent(Canvas& canvas) const {
    if (_length == 0 || _boxWidth <= 0 || _boxHeight <= 0) return;
    const TextLayout& laid = layout();
    auto draw = [&](cairo_t* cr) {
        // save and restore confine the clip to this text; otherwise it would also cut what is
        // drawn next.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, _boxWidth, _boxHeight);
        cairo_clip(cr);
        laid.draw(cr, kGutter, kGutter);
        cairo_restore(cr);
    };
    if (CairoCanvas* ours = CairoCanvas::from(canvas)) {
        ours->paintTransformed(contentBounds(), draw);
    } else {
        draw(static_cast<cairo_t*>(canvas.native()));
    }
}

}  // namespace tov
