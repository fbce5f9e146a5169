/*
 * Converts popup values between text, number, whole number and yes/no. Each conversion visits the
 * variant and has one answer per held type: texts become numbers through parseNumber(), numbers
 * become texts through formatNumber(), and toWhole() goes through toNumber() and then wholeOf().
 * The functions keep no state, and they read and write digits with from_chars and to_chars, which
 * ignore the locale, so the decimal sign is a point everywhere.
 */
#include "privacy/PopupValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace tov {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // Once a first non-blank is found a last one exists too, so the second search cannot fail.
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Adds up in a double, so long inputs lose precision instead of wrapping round: "1F" gives 1 * 16
// + 15 = 31. One bad digit makes the whole text not-a-number.
double parseHex(std::string_view digits) {
    if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) return std::numeric_limits<double>::quiet_NaN();
        v = v * 16 + d;
    }
    return v;
}

// Checks the decimal syntax and estimates the power of ten of the first significant digit,
// which decides between infinity and zero when the value is out of the double range.
bool decimalSyntax(std::string_view s, long long& magnitude) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    long long intDigits = 0, leadingFractionZeros = 0;
    bool anyDigit = false, significant = false;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        anyDigit = true;
        // Leading zeros are not counted, so "007" has one integer digit.
        if (s[i] != '0' || significant) {
            significant = true;
            ++intDigits;
        }
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            anyDigit = true;
            if (!significant && s[i] == '0') ++leadingFractionZeros;
            if (s[i] != '0') significant = true;
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." alone does not.
    if (!anyDigit) return false;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        // An "e" must be followed by at least one digit, so "1e" and "1e+" are refused.
        if (i == s.size() || !isDigit(s[i])) return false;
        for (; i < s.size() && isDigit(s[i]); ++i) {
            // Further digits are read but no longer added, which keeps the exponent below 10^10
            // and the sum under it free of overflow.
            if (exponent < 1000000000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    // "1234e5" gives 3 + 5 = 8. "0.05" has no integer digit and one leading fraction zero, so it
    // gives -(1 + 1) = -2.
    magnitude = (intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
    // Characters left over, as in "12px", make the text no number.
    return i == s.size();
}

std::string withShortExponent(std::string s) {
    // "1e+07" -> "1e+7": the exponent without leading zeros.
    const auto e = s.find('e');
    if (e == std::string::npos || e + 2 >= s.size()) return s;
    const auto digits = e + 2;
    const auto firstNonZero = s.find_first_not_of('0', digits);
    // In "1e+07" the digits start at 3 and the first non-zero is at 4, so one character goes. An
    // exponent of zeros only keeps its last zero.
    s.erase(digits, (firstNonZero == std::string::npos ? s.size() - 1 : firstNonZero) - digits);
    return s;
}

}  // namespace

double PopupValue::parseNumber(std::string_view text) {
    const std::string_view s = trimmed(text);
    if (s.empty()) return 0;
    // Tested before any sign is taken off, so "-0x10" falls through to the decimal check and is
    // not-a-number.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return parseHex(s.substr(2));
    const bool negative = s[0] == '-';
    // from_chars refuses a leading "+", so the sign is cut off here and a minus is put back at the
    // end.
    const std::string_view unsignedPart = (s[0] == '-' || s[0] == '+') ? s.substr(1) : s;
    if (unsignedPart == "Infinity") {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    long long magnitude = 0;
    // Must come before from_chars, which would read "12px" as 12 and also accept words such as
    // "inf".
    if (!decimalSyntax(s, magnitude)) return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    const auto [end, ec] = std::from_chars(unsignedPart.data(), unsignedPart.data() + unsignedPart.size(), v);
    (void)end;
    // from_chars leaves v untouched when out of range, so the estimate decides: "1e400" becomes
    // infinity, "1e-400" becomes 0.
    if (ec == std::errc::result_out_of_range)
        v = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -v : v;
}

std::string PopupValue::formatNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero as well, which would otherwise print as "-0".
    if (v == 0) return "0";
    std::array<char, 400> buf{};
    const double a = std::fabs(v);
    // The script language's limits for plain notation: 1e20 is written out with all its zeros,
    // 1e21 prints as "1e+21" and 0.0000005 as "5e-7".
    const bool scientific = a >= 1e21 || a < 1e-6;
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v,
                                   scientific ? std::chars_format::scientific : std::chars_format::fixed);
    std::string s(buf.data(), res.ptr);
    return scientific ? withShortExponent(s) : s;
}

int PopupValue::wholeOf(double v) {
    // Not-a-number fails both comparisons below, and casting it or an out-of-range value to int is
    // undefined, so the tests come before the cast. 3.9 gives 3, -3.9 gives -3, and 3e9 gives
    // 2147483647.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string PopupValue::textForm() const {
    struct Visitor {
        // Nothing and the text "null" share this form, and PopupValueTable treats both as nothing.
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(double d) const { return formatNumber(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, _data);
}

bool PopupValue::toBool() const {
    struct Visitor {
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool b) const { return b; }
        bool operator()(int i) const { return i != 0; }
        bool operator()(double d) const { return d != 0 && !std::isnan(d); }
        // Only the length counts: the texts "false" and "0" are yes.
        bool operator()(const std::string& s) const { return !s.empty(); }
    };
    return std::visit(Visitor{}, _data);
}

double PopupValue::toNumber() const {
    struct Visitor {
        double operator()(std::monostate) const { return 0; }
        double operator()(bool b) const { return b ? 1 : 0; }
        double operator()(int i) const { return i; }
        double operator()(double d) const { return d; }
        double operator()(const std::string& s) const { return parseNumber(s); }
    };
    return std::visit(Visitor{}, _data);
}

int PopupValue::toWhole() const {
    return isWhole() ? std::get<int>(_data) : wholeOf(toNumber());
}

}  // namespace tov
