/*
 * Turns mark-up into plain text with format runs, and runs back into mark-up. The parser makes one
 * pass over the input: text between tags is held back until a tag is known to be complete, then
 * decoded and appended in the format current before that tag. Formatting tags push the current
 * format on a stack and closing tags restore it, while block tags only note that a line break is
 * due. Runs are counted in characters, not bytes, and toHtml() converts them to byte offsets
 * before it cuts the text.
 */
#include "platform/render/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/render/Utf8Text.h"

namespace tov {
namespace {

// One tag as read from the input, with attribute values already decoded. An end of 0 can mean
// "never closed" because a real tag ends at offset 3 at the earliest.
struct Tag {
    std::string name;  // lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::size_t end = 0;  // offset just past '>'
};

// An open formatting tag with the format in force before it, which is what its closing tag brings
// back.
struct OpenScope {
    std::string name;
    TextFormat saved;
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
}

// The marker is lower case.
std::size_t findNoCase(std::string_view haystack, std::string_view marker, std::size_t from) {
    // The start is clamped to the length, so an offset past the end finds nothing instead of
    // forming an iterator out of range.
    auto it = std::search(haystack.begin() + static_cast<std::ptrdiff_t>(std::min(from, haystack.size())),
                          haystack.end(), marker.begin(), marker.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return it == haystack.end() ? std::string_view::npos : static_cast<std::size_t>(it - haystack.begin());
}

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Takes exactly six hex digits, with or without a prefix: "#FF8000" gives 0xFF8000, while the
// short form "#F80" is refused. The end check also refuses trailing characters.
std::optional<std::uint32_t> parseColor(std::string_view v) {
    if (v.starts_with("#")) {
        v.remove_prefix(1);
    } else if (v.starts_with("0x") || v.starts_with("0X")) {
        v.remove_prefix(2);
    }
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
    if (v.size() != 6 || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return value;
}

// "12", "+2" or "-2" (relative to the current size).
std::optional<double> parseSize(std::string_view v, double current) {
    // The sign is taken off first because from_chars does not accept a leading '+'. With a current
    // size of 12, "+2" gives 14, "-2" gives 10 and a bare "2" gives 2.
    int sign = 0;
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        sign = v[0] == '+' ? 1 : -1;
        v.remove_prefix(1);
    }
    double value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // from_chars also reads "inf" and "nan", which the finite test turns away.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value))
        return std::nullopt;
    return sign == 0 ? value : current + sign * value;
}

std::optional<char32_t> namedEntity(std::string_view name) {
    static const std::pair<std::string_view, char32_t> kNames[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    for (auto& [n, cp] : kNames) {
        if (n == name) return cp;
    }
    return std::nullopt;
}

// Gets what follows the "#": "65" and "x41" both give 'A'. A body with no digits, with stray
// characters or with a value over 32 bits gives nothing, and the entity then stays in the text as
// written.
std::optional<char32_t> numericEntity(std::string_view body) {
    int base = 10;
    if (body.starts_with("x") || body.starts_with("X")) {
        base = 16;
        body.remove_prefix(1);
    }
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, base);
    if (body.empty() || ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return value;
}

// Decodes entities and turns CR LF and lone CR into '\n', whether written as they are or as
// entities, so that the text's only line break is '\n'.
std::string decodeText(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    bool afterCr = false;
    // Takes one character or byte at a time and remembers whether the last was a CR. The CR itself
    // is written as '\n' and an LF right after it is dropped, so "\r\n" gives one break and
    // "\r\r\n" two. Bytes of a multi-byte character pass through one by one.
    auto put = [&](std::string_view character) {
        bool lfOfCrLf = afterCr && character == "\n";
        afterCr = character == "\r";
        if (!lfOfCrLf) out += afterCr ? "\n" : character;
    };
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '&') {
            std::size_t semi = raw.find(';', i + 1);
            // At most 9 characters may stand between '&' and ';', so a lone ampersand does not
            // pair with a semicolon much further on.
            if (semi != std::string_view::npos && semi - i <= 10) {
                std::string_view body = raw.substr(i + 1, semi - i - 1);
                auto cp = body.starts_with("#") ? numericEntity(body.substr(1)) : namedEntity(lower(body));
                if (cp) {
                    std::string decoded;
                    Utf8Text::append(decoded, *cp);
                    put(decoded);
                    // Moves to the semicolon; the loop's own step then goes past it.
                    i = semi;
                    continue;
                }
            }
        }
        put(raw.substr(i, 1));
    }
    return out;
}

// Holds the state of one parse. It keeps a view of the mark-up, which must outlive it, and run()
// moves the result out, so an object serves for one run.
class Parser {
public:
    Parser(std::string_view html, const TextFormat& base) : _html(html), _format(base) {}

    HtmlText::Result run() {
        // Start of the text not yet appended. It moves only when mark-up is consumed, so in "a <
        // b" the '<' is passed over and the whole string is later appended as one piece.
        std::size_t textStart = 0;
        std::size_t i = 0;
        auto flushText = [&](std::size_t upTo) {
            appendText(decodeText(_html.substr(textStart, upTo - textStart)));
        };
        while ((i = _html.find('<', i)) != std::string_view::npos) {
            std::size_t resume = markup(i, [&] { flushText(i); });
            if (resume == i) {
                ++i;  // a '<' that opens nothing stays text
                continue;
            }
            textStart = i = resume;
        }
        flushText(_html.size());
        // Scopes still open need no closing, since no text follows them; they are only reported.
        for (const auto& scope : _open) problem("unclosed <" + scope.name + ">");
        return std::move(_result);
    }

private:
    // Handles the mark-up starting at '<' and returns where text resumes (at when it is none).
    // The text before it is flushed before the mark-up takes effect.
    template <typename Flush>
    std::size_t markup(std::size_t at, Flush flush) {
        // Must come before the test for '!', or a '>' inside the comment would end it.
        if (_html.substr(at).starts_with("<!--")) {
            flush();
            return skipPast(at, "-->", "unterminated comment");
        }
        if (at + 1 < _html.size() && (_html[at + 1] == '!' || _html[at + 1] == '?')) {
            flush();
            return skipPast(at, ">", "unterminated declaration");
        }
        // The tag is read in full before the flush: when it turns out to be no tag or never
        // closes, nothing has been appended and the '<' can still be treated as text.
        std::optional<Tag> tag = readTag(at);
        if (!tag) return at;
        if (tag->end == 0) {
            problem("unterminated tag at character " + std::to_string(at));
            return at;
        }
        flush();
        handle(*tag);
        // The content is skipped without being parsed, so a '<' in a script opens no tag. The
        // closing tag is consumed here too and does not reach handle().
        if (!tag->closing && oneOf(tag->name, {"script", "style", "head"})) {
            return skipPast(tag->end, "</" + tag->name, "unclosed <" + tag->name + ">", true);
        }
        return tag->end;
    }

    // Returns the offset just past the marker, or past the next '>' after it when thenTagEnd is
    // set. Without the marker, the rest of the input is dropped and the failure reported. The
    // marker must be lower case, as findNoCase() lowers only the text it searches.
    std::size_t skipPast(std::size_t from, const std::string& marker, const std::string& failure,
                         bool thenTagEnd = false) {
        std::size_t found = findNoCase(_html, marker, from);
        if (found == std::string_view::npos) {
            problem(failure);
            return _html.size();
        }
        std::size_t after = found + marker.size();
        if (!thenTagEnd) return after;
        std::size_t close = _html.find('>', after);
        return close == std::string_view::npos ? _html.size() : close + 1;
    }

    // Null when '<' does not start a tag; end == 0 when the tag never closes.
    std::optional<Tag> readTag(std::size_t at) {
        Tag tag;
        std::size_t i = at + 1;
        if (i < _html.size() && _html[i] == '/') {
            tag.closing = true;
            ++i;
        }
        // A letter must follow, so "<3" and "a < b" are kept as text.
        if (i >= _html.size() || !std::isalpha(static_cast<unsigned char>(_html[i]))) return std::nullopt;
        std::size_t nameStart = i;
        while (i < _html.size() && isNameChar(_html[i])) ++i;
        tag.name = lower(_html.substr(nameStart, i - nameStart));
        while (i < _html.size()) {
            char c = _html[i];
            if (isSpace(c)) {
                ++i;
            } else if (c == '>') {
                tag.end = i + 1;
                return tag;
            } else if (c == '/') {
                tag.selfClosing = true;
                // A slash counts only after the last attribute, as readAttribute() clears the flag
                // again.
                ++i;
            } else if (!readAttribute(i, tag)) {
                break;
            }
        }
        tag.end = 0;
        return tag;
    }

    // Reads one attribute and moves i past it. The caller has ruled out a space, '>' and '/', so
    // at least one character is consumed on success, even for a stray '=', and the loop in
    // readTag() comes to an end. An attribute without a value is stored with an empty one.
    bool readAttribute(std::size_t& i, Tag& tag) {
        std::size_t nameStart = i;
        while (i < _html.size() && !isSpace(_html[i]) && _html[i] != '=' && _html[i] != '>' &&
               _html[i] != '/')
            ++i;
        std::string name = lower(_html.substr(nameStart, i - nameStart));
        while (i < _html.size() && isSpace(_html[i])) ++i;
        std::string value;
        if (i < _html.size() && _html[i] == '=') {
            ++i;
            while (i < _html.size() && isSpace(_html[i])) ++i;
            if (i < _html.size() && (_html[i] == '"' || _html[i] == '\'')) {
                // The search runs to the same kind of quote, so a '>' within the value does not
                // end the tag. With no closing quote, the whole tag counts as unterminated.
                std::size_t close = _html.find(_html[i], i + 1);
                if (close == std::string_view::npos) return false;
                value = decodeText(_html.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                // An unquoted value may contain '/', as addresses do: in <a href=x/> the value is
                // "x/" and the tag is not self-closing.
                std::size_t valueStart = i;
                while (i < _html.size() && !isSpace(_html[i]) && _html[i] != '>') ++i;
                value = decodeText(_html.substr(valueStart, i - valueStart));
            }
        }
        tag.selfClosing = false;
        tag.attributes.emplace_back(std::move(name), std::move(value));
        return true;
    }

    // A <br> adds its break at once, while a block tag leaves one pending until more text comes.
    // So blocks add no break at the start or end of the text, and several block tags in a row add
    // one. Of the block tags, only <p> also opens a scope.
    void handle(const Tag& tag) {
        const std::string& n = tag.name;
        if (n == "br") {
            appendText("\n");
        } else if (oneOf(n, {"p", "div", "li", "ul", "ol", "tr", "h1", "h2", "h3", "h4", "h5", "h6"})) {
            if (n == "p") scope(tag);
            // The break ends the paragraph before, in its format.
            if (!_pendingBreak) _breakFormat = (n == "p" && !tag.closing) ? _formatBefore : _format;
            // While a break is pending, its format stays as the first block tag set it. An opening
            // <p> uses the format from before its own attributes, so its alignment does not reach
            // back to the break.
            _pendingBreak = true;
        } else if (oneOf(n, {"b", "i", "u", "font", "a"})) {
            scope(tag);
        }
    }

    // Opens or closes one formatting scope. _formatBefore is set first in every case, since
    // handle() reads it right after an opening <p>. A self-closing tag leaves the format alone and
    // puts nothing on the stack, so it needs no closing tag.
    void scope(const Tag& tag) {
        _formatBefore = _format;
        if (tag.selfClosing) return;
        if (tag.closing) {
            close(tag.name);
            return;
        }
        // Saved before the tag's own changes, so that closing it undoes all of them together.
        _open.push_back({tag.name, _format});
        if (tag.name == "b") _format.bold = true;
        if (tag.name == "i") _format.italic = true;
        if (tag.name == "u") _format.underline = true;
        for (const auto& [key, value] : tag.attributes) apply(tag.name, key, value);
    }

    // Applies one attribute in the order written, so a later duplicate is applied on top of the
    // earlier one. A colour or size that cannot be read is reported and leaves the format as it
    // was; pairs not listed here are ignored.
    void apply(const std::string& tag, const std::string& key, const std::string& value) {
        if (tag == "font" && key == "color") {
            if (auto c = parseColor(value)) {
                _format.color = *c;
            } else {
                problem("bad color \"" + value + "\"");
            }
        } else if (tag == "font" && key == "size") {
            // Relative sizes build on the enclosing one: from 12, two nested tags of "+2" give 14
            // and then 16. Without any size set, 12 is the starting point.
            if (auto s = parseSize(value, _format.size.value_or(12))) {
                _format.size = *s;
            } else {
                problem("bad size \"" + value + "\"");
            }
        } else if (tag == "font" && key == "face") {
            _format.font = value;
        } else if (tag == "a" && key == "href") {
            _format.url = value;
        } else if (tag == "p" && key == "align") {
            _format.align = TextFormat::parseAlign(lower(value));
        }
    }

    // Closes the innermost open tag of this name together with those opened inside it. In
    // "<b><i>x</b>y" the <i> is reported and y is neither bold nor italic; a later </i> is then
    // reported as stray. A closing tag with no match changes nothing but the problem list.
    void close(const std::string& name) {
        auto it =
            std::find_if(_open.rbegin(), _open.rend(), [&](const OpenScope& s) { return s.name == name; });
        if (it == _open.rend()) {
            problem("stray </" + name + ">");
            return;
        }
        // Turns the reverse iterator into an index: the last element is size() - 0 - 1 steps from
        // the front.
        std::size_t index = static_cast<std::size_t>(_open.rend() - it) - 1;
        for (std::size_t k = _open.size() - 1; k > index; --k) {
            problem("<" + _open[k].name + "> not closed before </" + name + ">");
        }
        _format = _open[index].saved;
        _open.resize(index);
    }

    // Adds text, with the pending break before it if the text so far is not empty and does not
    // already end in one. "<p>a</p><p>b</p>" gives "a\nb", while "<p>a</p><br>b" gives "a\n\nb",
    // as the <br> is itself text here. An empty piece returns early and leaves the break pending.
    void appendText(std::string_view piece) {
        if (piece.empty()) return;
        if (_pendingBreak && !_result.text.empty() && _result.text.back() != '\n') append("\n", _breakFormat);
        _pendingBreak = false;
        append(piece, _format);
    }

    // Pieces are made valid UTF-8 on their own, so that bytes on either side of a tag cannot
    // join into one character and leave the runs counting more characters than the text has.
    void append(std::string_view piece, const TextFormat& format) {
        std::string clean = Utf8Text::sanitize(piece);
        std::size_t chars = Utf8Text::length(clean);
        _result.text.append(clean);
        // Each run starts where the last one ends, and equal formats extend that run, so the runs
        // have no gaps and neighbours differ.
        auto& runs = _result.runs;
        if (!runs.empty() && runs.back().format == format) {
            runs.back().end += chars;
        } else {
            std::size_t begin = runs.empty() ? 0 : runs.back().end;
            runs.push_back({begin, begin + chars, format});
        }
    }

    void problem(std::string text) { _result.problems.push_back(std::move(text)); }

    std::string_view _html;
    TextFormat _format;
    TextFormat _formatBefore;  // before the last scope tag
    // Format the pending break will take; meaningful only while _pendingBreak is set.
    TextFormat _breakFormat;
    std::vector<OpenScope> _open;
    bool _pendingBreak = false;
    HtmlText::Result _result;
};

// With breaks off, for attribute values, a newline becomes a numeric entity, since a <br> inside
// quotes would be read back as plain characters.
std::string escape(std::string_view text, bool breaks = true) {
    std::string out;
    for (char c : text) {
        if (c == '\n' && !breaks) {
            out += "&#10;";
            continue;
        }
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "<br>";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Writes whole sizes without a decimal point: 12.0 gives "12" and 12.5 gives "12.5".
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string fontTag(const TextFormat& f) {
    std::string attrs;
    if (f.font) attrs += " face=\"" + escape(*f.font, false) + "\"";
    if (f.size) attrs += " size=\"" + number(*f.size) + "\"";
    if (f.color) {
        char buf[16];
        // The mask and zero padding give exactly the six digits parseColor() asks for: 0xFF
        // becomes "#0000FF".
        std::snprintf(buf, sizeof buf, "#%06X", *f.color & 0xFFFFFFu);
        attrs += std::string(" color=\"") + buf + "\"";
    }
    return attrs.empty() ? std::string() : "<font" + attrs + ">";
}

const char* alignWord(TextAlign a) {
    switch (a) {
        case TextAlign::Center:
            return "center";
        case TextAlign::Right:
            return "right";
        case TextAlign::Justify:
            return "justify";
        case TextAlign::Left:
            break;
    }
    return "left";
}

}  // namespace

HtmlText::Result HtmlText::parse(std::string_view html, const TextFormat& base) {
    return Parser(html, base).run();
}

// Writes one paragraph around all runs, with line breaks as <br>. Text that no run covers is left
// out.
std::string HtmlText::toHtml(std::string_view text, const std::vector<TextRun>& runs) {
    std::vector<std::size_t> offsets = Utf8Text::charOffsets(text);
    // The offsets hold one entry more than there are characters, the last being the end of the
    // text, so a run's end can be looked up like its beginning.
    std::size_t chars = offsets.size() - 1;
    TextAlign align = runs.empty() ? TextAlign::Left : runs.front().format.align.value_or(TextAlign::Left);
    std::string out = std::string("<p align=\"") + alignWord(align) + "\">";
    for (const TextRun& run : runs) {
        // Runs reaching past the text are cut to it, and those left empty write no tags.
        std::size_t b = std::min(run.begin, chars), e = std::min(run.end, chars);
        if (b >= e) continue;
        const TextFormat& f = run.format;
        std::string open = fontTag(f), close = open.empty() ? "" : "</font>";
        // Opening tags are added at the end and closing tags at the front, so they nest: a bold
        // link in a font ends in "</a></b></font>".
        auto wrap = [&](bool on, const std::string& start, const std::string& end) {
            if (!on) return;
            open += start;
            close = end + close;
        };
        wrap(f.bold.value_or(false), "<b>", "</b>");
        wrap(f.italic.value_or(false), "<i>", "</i>");
        wrap(f.underline.value_or(false), "<u>", "</u>");
        wrap(!f.url.value_or("").empty(), "<a href=\"" + escape(f.url.value_or(""), false) + "\">", "</a>");
        out += open + escape(text.substr(offsets[b], offsets[e] - offsets[b])) + close;
    }
    return out + "</p>";
}

}  // namespace tov
