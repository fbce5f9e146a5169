#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tov {

// The entry of the two age pickers, apart from their drawing. The keypad adds digits (two at
// most); the button row takes the first two characters of a chosen label ("18+" enters 18).
// After every input the entered age and its check are refreshed: an empty entry is grey and
// not correct, an age outside 1..99 turns red, and an age from 1 to 99 is correct.
class AgeEntry {
public:
    enum class Mode { Keypad, Row };
    static constexpr std::uint32_t kGrey = 0xCBCBCB;
    static constexpr std::uint32_t kRed = 0xFF0000;

    explicit AgeEntry(Mode mode) : _mode(mode) {}

    void digit(char d);
    void choose(std::string_view label);
    void back();

    const std::string& entry() const { return _entry; }
    // The entered age (the entry as a whole number, 0 when empty).
    int yearUser() const { return _yearUser; }
    int correctValue() const { return _correctValue; }
    // What the display shows, and in which colour.
    std::string display() const { return _mode == Mode::Row && _entry == "18" ? "18+" : _entry; }
    std::uint32_t displayColor() const { return _color; }

    // The label of the row's button bN: 19 - N, with 18 shown as "18+".
    static std::string rowLabel(int n);

private:
    void refresh();

    Mode _mode;
    std::string _entry;
    int _yearUser = 0;
    int _correctValue = 0;
    std::uint32_t _color = kGrey;
};

}  // namespace tov
