#pragma once
#include <cstdint>

#include "platform/core/Event.h"

namespace tov {

// Key events, dispatched on NativeApplication. Back, Menu and Search are cancelable:
// preventDefault stops the system's own action (leaving the app on Back).
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, std::uint32_t keyCode)
        : Event(std::move(type), true, true), _keyCode(keyCode) {}
    std::uint32_t keyCode() const { return _keyCode; }

private:
    std::uint32_t _keyCode;
};

// Key codes as the device reports them.
struct Keyboard {
    static constexpr std::uint32_t BACK = 0x01000016;
    static constexpr std::uint32_t MENU = 0x01000012;
    static constexpr std::uint32_t SEARCH = 0x0100001F;
    static constexpr std::uint32_t ENTER = 13;
    static constexpr std::uint32_t ESCAPE = 27;
    static constexpr std::uint32_t SPACE = 32;
};

}  // namespace tov
