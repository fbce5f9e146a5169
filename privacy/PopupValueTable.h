#pragma once
#include <map>
#include <string>
#include <string_view>

#include "privacy/PopupValue.h"

namespace tov {

// The popup scripts' value table. A name's prefix before the first "_" fixes its type:
// "bol" yes/no, "str" text, "num" number, "int" whole number. Names of any other form are
// not stored. A value whose text form is "null" is nothing; written under a typed name it
// still creates the entry, so it is saved and reported with the rest.
class PopupValueTable {
public:
    using Entries = std::map<std::string, PopupValue, std::less<>>;

    void set(std::string_view name, const PopupValue& value);
    PopupValue get(std::string_view name) const;
    bool has(std::string_view name) const { return _entries.find(name) != _entries.end(); }
    const Entries& entries() const { return _entries; }
    // Takes entries as stored, untyped names included (a stored record may hold any).
    void load(Entries entries) { _entries = std::move(entries); }
    void clear() { _entries.clear(); }
    // While on, set() adds the names the table lacks and leaves the values it holds as they are.
    void keepHeldValues(bool keep) { _keepHeld = keep; }

    // The type prefix of a name ("" without "_").
    static std::string_view typePrefix(std::string_view name);
    static bool isTyped(std::string_view name);

private:
    static PopupValue typed(std::string_view prefix, const PopupValue& value);
    Entries _entries;
    bool _keepHeld = false;
};

}  // namespace tov
