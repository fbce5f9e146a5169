/*
 * Keeps the consent answers and the reusable script in one local storage object. Values pass
 * through jsonOf() when saved and valueOf() when loaded, which keep whole numbers, other numbers,
 * texts and booleans apart. Loading gives nullopt when there is nothing usable; saving returns
 * whether the flush succeeded.
 */
#include "privacy/ConsentRecord.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/SharedObject.h"
#include "privacy/CtrlEU.h"

namespace tov {
namespace {

const std::string kTag = "[PrivacyPolicy] consent record: ";

std::optional<PopupValue> valueOf(const nlohmann::json& v) {
    // A stored null is a valid, empty value; nullopt is kept for arrays and objects, which no
    // table value can have.
    if (v.is_null()) return PopupValue();
    if (v.is_boolean()) return PopupValue::boolean(v.get<bool>());
    // Tested before is_number(), which is true for integers as well. An integer beyond the int
    // range, such as 3000000000, becomes a floating-point number instead of being cut down.
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return PopupValue::whole(static_cast<int>(n));
        return PopupValue::number(static_cast<double>(n));
    }
    if (v.is_number()) return PopupValue::number(v.get<double>());
    if (v.is_string()) return PopupValue::text(v.get<std::string>());
    return std::nullopt;
}

nlohmann::json jsonOf(const PopupValue& v) {
    if (v.isBool()) return v.toBool();
    if (v.isWhole()) return v.toWhole();
    if (v.isNumber()) {
        const double d = v.toNumber();
        // JSON has no place for these; their text form reads back as the same number.
        return std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(v.textForm());
    }
    if (v.isText()) return v.textForm();
    return nullptr;
}

}  // namespace

std::shared_ptr<SharedObject> ConsentRecord::object() {
    // Opened on first use and then shared by both keys; if opening gave null, the next call tries
    // again.
    if (!_object) _object = SharedObject::getLocal(std::string(CtrlEU::storageName));
    return _object;
}

nlohmann::json ConsentRecord::toJson(const PopupValueTable::Entries& entries) {
    nlohmann::json level = nlohmann::json::object();
    for (const auto& [name, value] : entries) level[name] = jsonOf(value);
    return level;
}

std::optional<PopupValueTable::Entries> ConsentRecord::fromJson(const nlohmann::json& level) {
    if (!level.is_object()) return std::nullopt;
    PopupValueTable::Entries entries;
    for (const auto& [name, raw] : level.items()) {
        auto value = valueOf(raw);
        // One unusable value rejects the whole level, so a partly read set of answers is never
        // returned.
        if (!value) return std::nullopt;
        entries.emplace(name, std::move(*value));
    }
    return entries;
}

std::optional<PopupValueTable::Entries> ConsentRecord::loadLevel() {
    auto so = object();
    if (!so) return std::nullopt;
    const auto it = so->data.find(kLevel);
    // A record without this key is the ordinary first start and is not logged, unlike one of the
    // wrong shape.
    if (it == so->data.end()) return std::nullopt;
    auto entries = fromJson(*it);
    if (!entries) Log::write(kTag + "\"level\" has the wrong shape; no answer is taken from it");
    return entries;
}

std::optional<std::string> ConsentRecord::loadScript() {
    auto so = object();
    if (!so) return std::nullopt;
    const auto it = so->data.find(kScript);
    if (it == so->data.end()) return std::nullopt;
    if (!it->is_string()) {
        Log::write(kTag + "\"defaultSettingsData\" is not a text; the built-in script is used");
        return std::nullopt;
    }
    return it->get<std::string>();
}

bool ConsentRecord::saveLevel(const PopupValueTable& table) {
    auto so = object();
    if (!so) return false;
    // Replaces the whole level, so names no longer in the table disappear; the script under its
    // own key is untouched. The data in memory stays changed even if the flush fails.
    so->data[kLevel] = toJson(table.entries());
    return so->flush();
}

bool ConsentRecord::saveScript(const std::string& script) {
    auto so = object();
    if (!so) return false;
    so->data[kScript] = script;
    return so->flush();
}

}  // namespace tov
