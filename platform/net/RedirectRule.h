#pragma once
#include <string>
#include <string_view>

namespace tov {

// Where a redirect may lead. Every hop is held to the rule the first address met: an https
// address stays https, and plain http goes only to this machine (127.0.0.0/8, ::1 or
// localhost, by name, so that a name that resolves to a loopback address counts as another host).
class RedirectRule {
public:
    // Why the hop from the address `from` to the absolute address `to` is refused; empty when
    // it may be followed.
    static std::string refusal(std::string_view from, std::string_view to);
    // "localhost", an IPv4 address in 127.0.0.0/8, or "[::1]" / "::1".
    static bool isLoopbackHost(std::string_view host);
};

}  // namespace tov
