/*
 * Stores script values under names whose prefix decides the type. set() converts on the way in and
 * get() converts again on the way out, because load() may bring in entries that never went through
 * set().
 */
#include "privacy/PopupValueTable.h"

#include "platform/core/Log.h"

namespace tov {

std::string_view PopupValueTable::typePrefix(std::string_view name) {
    const auto underscore = name.find('_');
    // Only the first underscore counts: "int_a_b" gives "int", and "_a" gives an empty prefix,
    // which is untyped.
    return underscore == std::string_view::npos ? std::string_view{} : name.substr(0, underscore);
}

bool PopupValueTable::isTyped(std::string_view name) {
    const auto prefix = typePrefix(name);
    return prefix == "bol" || prefix == "str" || prefix == "num" || prefix == "int";
}

PopupValue PopupValueTable::typed(std::string_view prefix, const PopupValue& value) {
    if (value.isNothing()) return value;
    if (prefix == "bol") return PopupValue::boolean(value.toBool());
    if (prefix == "str") return PopupValue::text(value.textForm());
    if (prefix == "num") return PopupValue::number(value.toNumber());
    // Callers check isTyped() first, so only "int" is left here.
    return PopupValue::whole(value.toWhole());
}

void PopupValueTable::set(std::string_view name, const PopupValue& value) {
    const bool null = value.textForm() == "null";
    if (null) Log::write("\t[SET NULL]: 2222222");
    if (!isTyped(name)) return;
    const PopupValue stored = null ? PopupValue() : typed(typePrefix(name), value);
    const auto it = _entries.find(name);
    if (it == _entries.end()) {
        _entries.emplace(std::string(name), stored);
    } else if (!_keepHeld) {
        it->second = stored;
    }
}

PopupValue PopupValueTable::get(std::string_view name) const {
    const auto it = _entries.find(name);
    if (it == _entries.end()) return {};
    if (isTyped(name)) {
        PopupValue v = typed(typePrefix(name), it->second);
        return v.textForm() == "null" ? PopupValue() : v;
    }
    // Untyped names can only come from load(); they are returned as stored, except that "null"
    // reads as nothing.
    if (it->second.textForm() == "null") {
        Log::write("\t[GET NULL]: 1111111");
        return {};
    }
    return it->second;
}

}  // namespace tov
