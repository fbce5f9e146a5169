#pragma once
#include <string>

#include "platform/core/Event.h"

namespace tov {

// Raised by a text field when a link in its text is clicked. For an "event:name" link the
// text is "name"; for any other link it is the whole address.
class TextEvent : public Event {
public:
    static constexpr const char* LINK = "link";

    TextEvent(std::string type, std::string text)
        : Event(std::move(type), true, false), _text(std::move(text)) {}
    const std::string& text() const { return _text; }

private:
    std::string _text;
};

}  // namespace tov
