#pragma once
#include <string>

namespace tov {

// One registered language. `short` and `long` are keywords here, hence the underscores.
struct LocLanguage {
    std::string strFile;    // the table's whole decoded text
    std::string iconLabel;  // frame label of the language's flag
    std::string short_;     // two upper-case letters: device match, stored choice, size adjustment
    std::string long_;      // the language's name in its own language
};

}  // namespace tov
