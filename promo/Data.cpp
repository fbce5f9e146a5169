/*
 * Each call opens the shared object afresh and keeps no state of its own; when it cannot be
 * opened, saving and clearing do nothing and loading gives none.
 */
#include "promo/Data.h"

#include "platform/storage/SharedObject.h"

namespace tov {

void Data::save(const std::string& name, const std::optional<std::string>& value) {
    auto store = SharedObject::getLocal(kObjectName);
    if (!store) return;
    // The name stays in the store with null, which load() reads back as none.
    store->data[name] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    store->flush();
}

std::optional<std::string> Data::load(const std::string& name) {
    auto store = SharedObject::getLocal(kObjectName);
    if (!store) return std::nullopt;
    auto it = store->data.find(name);
    if (it == store->data.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void Data::clear() {
    if (auto store = SharedObject::getLocal(kObjectName)) store->clear();
}

}  // namespace tov
