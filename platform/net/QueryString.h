#pragma once
#include <string>
#include <string_view>

namespace tov {

// Builds "name=value&name=value" with names and values percent-encoded: the unreserved
// characters of RFC 3986 (letters, digits, "-", ".", "_", "~") stay, every other byte becomes
// %XX. The same form serves query strings and url-encoded POST bodies.
class QueryString {
public:
    static std::string encode(std::string_view text);

    QueryString& add(std::string_view name, std::string_view value);
    const std::string& str() const { return _text; }
    bool empty() const { return _text.empty(); }

private:
    std::string _text;
};

}  // namespace tov
