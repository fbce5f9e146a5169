/*
 * Combines formats field by field: merge() lays set fields over a format, intersect() removes
 * those that differ, and defaults() supplies a complete one to merge onto. A new field needs a
 * line in all three.
 */
#include "platform/render/TextFormat.h"

namespace tov {
namespace {

template <typename T>
void take(std::optional<T>& field, const std::optional<T>& over) {
    // An unset value cannot clear a field; removing a link therefore takes a url set to "".
    if (over) field = over;
}

template <typename T>
void keepIfEqual(std::optional<T>& field, const std::optional<T>& other) {
    // A field set on one side only differs too, and is reset.
    if (field != other) field.reset();
}

}  // namespace

void TextFormat::merge(const TextFormat& over) {
    take(font, over.font);
    take(size, over.size);
    take(color, over.color);
    take(bold, over.bold);
    take(italic, over.italic);
    take(underline, over.underline);
    take(align, over.align);
    take(url, over.url);
}

void TextFormat::intersect(const TextFormat& other) {
    keepIfEqual(font, other.font);
    keepIfEqual(size, other.size);
    keepIfEqual(color, other.color);
    keepIfEqual(bold, other.bold);
    keepIfEqual(italic, other.italic);
    keepIfEqual(underline, other.underline);
    keepIfEqual(align, other.align);
    keepIfEqual(url, other.url);
}

TextFormat TextFormat::defaults() {
    TextFormat f;
    f.font = "_sans";
    f.size = 12;
    f.color = 0x000000;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.align = TextAlign::Left;
    f.url = "";
    return f;
}

// The match is exact and case-sensitive: "Center" gives Left.
TextAlign TextFormat::parseAlign(std::string_view word) {
    if (word == "center") return TextAlign::Center;
    if (word == "right") return TextAlign::Right;
    if (word == "justify") return TextAlign::Justify;
    return TextAlign::Left;
}

}  // namespace tov
