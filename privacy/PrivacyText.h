#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tov {

// The privacy rules as text: the cleaning of a downloaded page, the shortest text worth
// showing, and the two small files kept in "privacyPolicyDorvane" of the private folder.
class PrivacyText {
public:
    static constexpr std::size_t kMinChars = 3000;
    static constexpr int kCleanPasses = 500;
    static constexpr const char* kFolder = "privacyPolicyDorvane";
    static constexpr const char* kTextFile = "privacypolicy.ptx";
    static constexpr const char* kAgreeFile = "agree.ptx";

    // Each pass removes the first double blank and the first tab, turns the first
    // "<br /><br />" into "<br />" and removes the first "<br />"; then only the part from
    // "<body>" to the end of "</body>" stays (from the start or to the end when one is missing).
    static std::string clean(std::string_view page);
    // Long enough to show: at least kMinChars characters (code points).
    static bool isShowable(std::string_view text);
    static std::size_t characters(std::string_view text);

    static std::filesystem::path textFile();
    static std::filesystem::path agreeFile();
    // The stored text; empty when the file is missing or cannot be read (its count lies, bad UTF-8).
    static std::string readStored();
    static bool writeStored(std::string_view html);
    // Whether "agree.ptx" holds a number other than 0.
    static bool isAgreed();
    static bool saveAgree();
};

}  // namespace tov
