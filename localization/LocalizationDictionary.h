#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/PackagedTable.h"

namespace tov {

// One text table as a key-to-text dictionary, with a one-level fallback ("reserve").
//
// Table lines are KEY=value, split at LF. A line of 4 UTF-16 units or fewer, or one that
// starts with "/" or a blank, is skipped; the value runs from the first "=" to the line's
// last unit, which is dropped (the CR of a CR LF line end); a backslash becomes a line break.
class LocalizationDictionary {
public:
    static constexpr std::string_view kLogPrefix = "[!!!LOCALISATION ERROR!!!] ";

    LocalizationDictionary() = default;
    virtual ~LocalizationDictionary() = default;
    LocalizationDictionary(const LocalizationDictionary&) = delete;
    LocalizationDictionary& operator=(const LocalizationDictionary&) = delete;

    // The non-empty text stored for key, else the reserve's answer. Without a reserve, the
    // empty text for a key stored empty and none for a key not stored.
    std::optional<std::string> getTxt(const std::string& key) const;

protected:
    // Replaces the whole dictionary with the entries of one decoded table.
    void parseAndFillDic(std::string_view text);
    // Fills the reserve (made on first use) from a packaged table, replacing what it held.
    void reserveDictionary(const PackagedTable& table);
    // Logs repeated expected names, expected names without text, and keys nobody expects.
    void checkForError(const std::vector<std::string>& expectedKeys) const;

private:
    std::map<std::string, std::string, std::less<>> _dictionary;
    std::unique_ptr<LocalizationDictionary> _reserveDictionary;
};

}  // namespace tov
