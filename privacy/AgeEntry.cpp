/*
 * Holds an age entry of at most two characters, typed digit by digit or picked from a list. Every
 * accepted change ends in refresh, which derives the number, colour and validity from the text.
 */
#include "privacy/AgeEntry.h"

#include "privacy/PopupValue.h"

namespace tov {

void AgeEntry::digit(char d) {
    if (d < '0' || d > '9') return;
    if (_entry.size() < 2) _entry += d;
    refresh();
}

void AgeEntry::choose(std::string_view label) {
    // Two characters are enough for a row label: "18+" is stored as "18".
    _entry = std::string(label.substr(0, 2));
    refresh();
}

void AgeEntry::back() {
    if (!_entry.empty()) {
        if (_mode == Mode::Keypad) {
            _entry.pop_back();
        } else {
            // A picked label is removed whole, not digit by digit.
            _entry.clear();
        }
    }
    refresh();
}

void AgeEntry::refresh() {
    _yearUser = PopupValue::text(_entry).toWhole();
    _color = kGrey;
    _correctValue = 0;
    if (_entry.empty()) return;
    if (_yearUser < 1 || _yearUser > 99) {
        _color = kRed;
        return;
    }
    _correctValue = 1;
}

std::string AgeEntry::rowLabel(int n) {
    // Rows count down: n = 1 gives "18+", n = 2 gives "17".
    const int age = 19 - n;
    return age == 18 ? "18+" : std::to_string(age);
}

}  // namespace tov
