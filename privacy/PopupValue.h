#pragma once
#include <string>
#include <string_view>
#include <variant>

namespace tov {

// One value of the popup language: nothing, yes/no, a whole number, a number or a text.
// Conversions follow the script language's loose typing: texts read as numbers where a
// number is needed, anything reads as yes/no, and "nothing" prints as "null".
class PopupValue {
public:
    PopupValue() = default;
    static PopupValue boolean(bool v) { return PopupValue(Data(v)); }
    static PopupValue whole(int v) { return PopupValue(Data(v)); }
    static PopupValue number(double v) { return PopupValue(Data(v)); }
    static PopupValue text(std::string v) { return PopupValue(Data(std::move(v))); }

    bool isNothing() const { return std::holds_alternative<std::monostate>(_data); }
    bool isBool() const { return std::holds_alternative<bool>(_data); }
    bool isWhole() const { return std::holds_alternative<int>(_data); }
    bool isNumber() const { return std::holds_alternative<double>(_data); }
    bool isText() const { return std::holds_alternative<std::string>(_data); }

    // "null", "true"/"false", numbers in their shortest decimal form, texts as they are.
    std::string textForm() const;
    // Yes for yes, a non-zero number or a non-empty text.
    bool toBool() const;
    // Texts are read by parseNumber; nothing is 0, yes/no are 1/0.
    double toNumber() const;
    // toNumber with the fraction cut off; not-a-number gives 0, the rest saturates to 32 bits.
    int toWhole() const;

    // A text read as a number: blanks around it are ignored, "" is 0, "0x..." is hexadecimal,
    // a decimal with an optional sign and exponent, or "Infinity"; anything else is not-a-number.
    static double parseNumber(std::string_view text);
    // The shortest decimal form that reads back as the same number ("13", "0.5", "1e+21").
    static std::string formatNumber(double v);
    static int wholeOf(double v);

    bool operator==(const PopupValue& other) const = default;

private:
    using Data = std::variant<std::monostate, bool, int, double, std::string>;
    explicit PopupValue(Data data) : _data(std::move(data)) {}
    Data _data;
};

}  // namespace tov
