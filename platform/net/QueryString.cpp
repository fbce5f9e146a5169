/*
 * Turns names and values into percent-encoded text, pair by pair in the order of the add() calls,
 * so repeated names are kept as separate pairs.
 */
#include "platform/net/QueryString.h"

namespace tov {
namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string QueryString::encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type keeps bytes over 127 positive, so c >> 4 stays within 0-15: byte 0xE9
    // becomes "%E9".
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

QueryString& QueryString::add(std::string_view name, std::string_view value) {
    if (!_text.empty()) _text.push_back('&');
    _text += encode(name);
    _text.push_back('=');
    _text += encode(value);
    return *this;
}

}  // namespace tov
