#pragma once
#include <string>

#include "platform/render/TextFormat.h"

namespace tov {

// How a text field drawn in the library looks when it is built: its box, its format and the
// text it starts with. Fields let presses through to the clip they sit in unless asked not to,
// so a button's label never hides the button from the pointer.
struct TextFieldDef {
    double width = 100;
    double height = 100;
    TextFormat format;
    std::string text;
    bool wrap = false;
    bool mouseEnabled = false;

    bool operator==(const TextFieldDef&) const = default;
};

}  // namespace tov
