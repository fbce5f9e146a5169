/*
 * Shows a text that may hold one link, and lays an invisible button over the link's characters
 * when the link carries commands. setText() parses the mark-up, gives the field the text without
 * the tag, applies the element's format to all of it and then the link's own style on top, an
 * order that lets the link's style win. The format setters change _format and pass it on through
 * applyFormat(). Both ways end by placing the button anew, since a change of format can move the
 * characters beneath it.
 */
#include "privacy/KelText.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Utf8Text.h"
#include "privacy/KelButton.h"
#include "privacy/PopupValue.h"

namespace tov {
namespace {

// The text right after the first occurrence of key in text, or npos.
std::size_t after(const std::string& text, std::string_view key) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? at : at + key.size();
}

// Gives no colour for NaN, infinite or negative numbers. A fraction is dropped, and 16777217 wraps
// round to 1.
std::optional<std::uint32_t> colorOf(std::string_view number) {
    const double v = PopupValue::parseNumber(number);
    if (!std::isfinite(v) || v < 0) return std::nullopt;
    // The low 24 bits of the whole number, also for numbers beyond any integer type.
    return static_cast<std::uint32_t>(std::fmod(std::trunc(v), 16777216.0));
}

}  // namespace

// Takes the first opening tag, the first > after it and the first closing tag after that; if one
// is missing there is no link and setText() shows the text as it came. With "See " before the tag,
// "us" as the link text and "." after it, shown is "See us.", begin is 4 and end is 6.
std::optional<KelText::Link> KelText::parseLink(const std::string& text) {
    const std::size_t open = text.find("<a");
    if (open == std::string::npos) return std::nullopt;
    const std::size_t tagEnd = text.find('>', open);
    if (tagEnd == std::string::npos) return std::nullopt;
    const std::size_t close = text.find("</a>", tagEnd);
    if (close == std::string::npos) return std::nullopt;

    Link link;
    const std::string before = text.substr(0, open);
    const std::string linkText = text.substr(tagEnd + 1, close - tagEnd - 1);
    link.shown = before + linkText + text.substr(close + 4);
    // find() counts bytes but the link's range counts code points, so the lengths are measured
    // anew: an accented letter of two bytes before the link moves begin by 1, not 2.
    link.begin = Utf8Text::length(before);
    link.end = link.begin + Utf8Text::length(linkText);
    // Each key is looked for in the whole text, not only inside the tag.
    if (const auto at = after(text, "color="); at != std::string::npos)
        link.color = colorOf(text.substr(at, 8));
    // When the key ends the text, text[at] reads the string's closing null character, which
    // std::string allows, and the underline stays off.
    if (const auto at = after(text, "underline="); at != std::string::npos) link.underline = text[at] == '1';
    if (const auto at = after(text, "textSize="); at != std::string::npos) {
        const std::size_t end = text.find_first_not_of("0123456789.", at);
        const std::string run = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A key with no digits after it leaves the size unset, so the link takes the element's
        // size; 900 is cut to 500.
        if (!run.empty()) link.size = saneTextSize(PopupValue::text(run).toWhole());
    }
    if (const auto at = after(text, "onPress=["); at != std::string::npos) {
        const std::size_t end = text.find(']', at);
        // The commands stop at the first closing bracket, so they cannot hold one themselves;
        // without a bracket they run to the end of the text.
        link.commands = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return link;
}

KelText::KelText() : tf(std::make_shared<TextField>()) {
    _format.font = "_sans";
    _format.bold = true;
    tf->setName("tf");
    tf->setSelectable(false);
    tf->setMouseEnabled(false);
    tf->setBoxSize(kDefaultWidth, kDefaultHeight);
    tf->setDefaultTextFormat(_format);
    addChild(tf);

    bindText(
        "text", [this] { return _text; }, [this](const std::string& v) { setText(v); });
    // Reads 0 as long as no size has been set.
    bindWhole(
        "textSize", [this] { return static_cast<int>(_format.size.value_or(0)); },
        [this](int v) { setTextSize(v); });
    bindText(
        "font", [this] { return _format.font.value_or(""); }, [this](const std::string& v) { setFont(v); });
    bindText(
        "align", [this] { return _alignText; }, [this](const std::string& v) { setAlign(v); });
    bindText(
        "color", [this] { return _colorText; }, [this](const std::string& v) { setColor(v); });
    // Goes straight to the field and leaves _format as it is. The mask keeps the 24 colour bits,
    // so -1 gives 0xFFFFFF.
    bindWhole(
        "textColor", [this] { return static_cast<int>(tf->textColor()); },
        [this](int v) { tf->setTextColor(static_cast<std::uint32_t>(v) & 0xFFFFFF); });
    bindNumber(
        "width", [this] { return tf->boxWidth(); },
        [this](double v) {
            tf->setWidth(v);
            // A new width can shift aligned characters, so the press area has to follow them.
            placeLinkButton();
        });
    bindNumber(
        "height", [this] { return tf->boxHeight(); }, [this](double v) { tf->setHeight(v); });
}

void KelText::setText(const std::string& text) {
    _text = text;
    _link = parseLink(text);
    tf->setText(_link ? _link->shown : text);
    applyFormat();
    applyLinkStyle();
}

int KelText::saneTextSize(int size) {
    return std::clamp(size, 1, kMaxTextSize);
}

void KelText::setTextSize(int size) {
    _format.size = saneTextSize(size);
    applyFormat();
}

void KelText::setFont(const std::string& font) {
    _format.font = font;
    applyFormat();
}

void KelText::setAlign(const std::string& align) {
    _alignText = align;
    _format.align = TextFormat::parseAlign(align);
    applyFormat();
}

void KelText::setColor(const std::string& color) {
    _colorText = color;
    // Only the 0x form is a number; "#RRGGBB" is not read as a colour here.
    _format.color = colorOf(color);
    applyFormat();
}

void KelText::applyFormat() {
    // The default format serves text set later, the call after it the characters already there;
    // both are needed for the two to agree.
    tf->setDefaultTextFormat(_format);
    tf->setTextFormat(_format);
    placeLinkButton();
}

void KelText::applyLinkStyle() {
    if (!_link || _link->begin >= _link->end) return;
    // The link starts from the element's colour and size, not underlined.
    TextFormat style;
    style.size = _link->size ? std::optional<double>(*_link->size) : _format.size;
    style.color = _link->color ? _link->color : _format.color;
    style.underline = _link->underline;
    tf->setTextFormat(style, static_cast<int>(_link->begin), static_cast<int>(_link->end));
    // The link's own size can change the bounds of its characters, so the place found in
    // applyFormat() may no longer fit.
    placeLinkButton();
}

// The button is made when a link first needs it and then kept for later texts, with only its
// commands, place and size renewed.
void KelText::placeLinkButton() {
    if (!_link || !_link->commands || _link->begin >= _link->end) {
        // A text without a pressable link keeps no press area over it.
        if (btn && btn->parent() == this) removeChild(btn.get());
        return;
    }
    if (!btn) {
        btn = std::make_shared<KelButton>();
        btn->setName("btn");
        btn->txt->setText("");
        btn->txt->tf->setBoxSize(2, 2);
        btn->bg->setDefPic("BmpBgDark");
        // Invisible through alpha rather than the visible flag, so that it still takes presses.
        btn->setAlpha(0);
    }
    btn->setOnPress(*_link->commands);
    // Also brings back a button that an earlier text without commands had removed.
    addChild(btn);
    const auto first = tf->getCharBoundaries(static_cast<int>(_link->begin));
    // Without bounds for the link's first character the button keeps the place and size it had.
    if (!first) return;
    // The area runs to the character after the link; a link at the end runs to its own last character.
    const auto next = tf->getCharBoundaries(static_cast<int>(_link->end));
    const auto last = tf->getCharBoundaries(static_cast<int>(_link->end) - 1);
    // For a link from 4 to 6, with character 4 at x 40 and character 6 at x 60, the width comes to
    // 20. With no character 6, the right edge of character 5 is used.
    const double right = next ? next->x : (last ? last->right() : first->right());
    const double height = next ? next->height : (last ? last->height : first->height);
    btn->setPosition(tf->x() + first->x, tf->y() + first->y);
    btn->setWidth(right - first->x);
    btn->setHeight(height);
}

void KelText::dispose() {
    _format = TextFormat{};
    // The button may be off the display list while btn still holds it, so it is disposed of
    // through btn.
    if (btn) btn->dispose();
    KelEf::dispose();
}

}  // namespace tov
