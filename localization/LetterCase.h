#pragma once
#include <string>
#include <string_view>

namespace tov {

// The case modes of text placement. Characters are mapped one by one (no change of length);
// in Turkish, i and dotless ı keep their own capitals İ and I.
class LetterCase {
public:
    static constexpr const char* CASE_UP = "caseUp";
    static constexpr const char* CASE_LOW = "caseLow";
    static constexpr const char* CASE_NO = "caseNo";
    static constexpr const char* CASE_UP_FIRST = "caseUpFirst";
    static constexpr const char* CASE_UP_FIRST_ALL = "caseUpFirstAll";

    // Any other mode leaves the text unchanged. `shortCode` is the current language's.
    static std::string apply(std::string_view text, std::string_view mode, std::string_view shortCode);

    static std::string upper(std::string_view text, bool turkic);
    static std::string lower(std::string_view text, bool turkic);
};

}  // namespace tov
