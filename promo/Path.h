#pragma once
#include <string>

namespace tov {

// The promotion service's addresses. The base address is the build setting unless a run gives
// another one (--service-url); it always ends in "/".
class Path {
public:
    static std::string base();
    // A base address for this run ("" goes back to the build setting); a missing final "/" is added.
    static void setBase(const std::string& base);
    // The prefix of every service request: base + "index.php?r=".
    static std::string url();
    // An image file on the service.
    static std::string icon(const std::string& id);
};

}  // namespace tov
