/*
 * Changes the case of UTF-8 text one code point at a time through GLib. Each mode comes down to
 * two functions given to mapChars, one that picks the characters to change and one that maps them;
 * characters not picked are copied as they are.
 */
#include "localization/LetterCase.h"

#include <glib.h>

#include "localization/Utf8.h"

namespace tov {
namespace {

constexpr char32_t kDottedCapitalI = 0x130;
constexpr char32_t kDotlessSmallI = 0x131;

// GLib's mapping takes no language, so the Turkish i has to be settled before it is asked; ı needs
// no case of its own, as its general capital is already I.
char32_t toUpper(char32_t c, bool turkic) {
    if (turkic && c == U'i') return kDottedCapitalI;
    return static_cast<char32_t>(g_unichar_toupper(static_cast<gunichar>(c)));
}

char32_t toLower(char32_t c, bool turkic) {
    if (turkic && c == U'I') return kDotlessSmallI;
    if (turkic && c == kDottedCapitalI) return U'i';
    return static_cast<char32_t>(g_unichar_tolower(static_cast<gunichar>(c)));
}

// Maps the characters for which pick(index, previous) says so.
template <typename Pick, typename Map>
std::string mapChars(std::string_view text, Pick pick, Map map) {
    std::string out;
    // Only a first guess, since the number of bytes can change: i takes one byte and İ two.
    out.reserve(text.size());
    char32_t previous = 0;
    bool first = true;
    for (std::size_t pos = 0; pos < text.size(); pos += Utf8::charLength(text, pos)) {
        char32_t c = Utf8::decodeAt(text, pos);
        Utf8::append(out, pick(first, previous, c) ? map(c) : c);
        first = false;
        previous = c;
    }
    return out;
}

}  // namespace

std::string LetterCase::upper(std::string_view text, bool turkic) {
    return mapChars(
        text, [](bool, char32_t, char32_t) { return true; },
        [turkic](char32_t c) { return toUpper(c, turkic); });
}

std::string LetterCase::lower(std::string_view text, bool turkic) {
    return mapChars(
        text, [](bool, char32_t, char32_t) { return true; },
        [turkic](char32_t c) { return toLower(c, turkic); });
}

std::string LetterCase::apply(std::string_view text, std::string_view mode, std::string_view shortCode) {
    bool turkic = shortCode == "TR";
    auto up = [turkic](char32_t c) { return toUpper(c, turkic); };
    if (mode == CASE_UP) return upper(text, turkic);
    if (mode == CASE_LOW) return lower(text, turkic);
    if (mode == CASE_UP_FIRST) {
        // Lives outside the pick function, which holds it by reference, so at most one character
        // is raised.
        bool done = false;
        return mapChars(
            text,
            [&done](bool, char32_t, char32_t c) {
                // Leading spaces are passed over. The first other character ends the search even
                // when it has no capital, so "1 new" stays unchanged.
                if (done || c == U' ') return false;
                done = true;
                return true;
            },
            up);
    }
    if (mode == CASE_UP_FIRST_ALL) {
        // Only a space starts a new word: "new-game mode" becomes "New-game Mode".
        return mapChars(
            text, [](bool first, char32_t previous, char32_t) { return first || previous == U' '; }, up);
    }
    return std::string(text);
}

}  // namespace tov
