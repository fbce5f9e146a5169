/*
 * Keeps the table from linkage names to class entries in a map, where the first entry added under
 * a name stays until remove() erases it.
 */
#include "platform/library/LinkageRegistry.h"

#include "platform/core/Log.h"

namespace tov {

LinkageRegistry& LinkageRegistry::instance() {
    static LinkageRegistry registry;
    return registry;
}

void LinkageRegistry::add(Entry entry) {
    if (auto it = _entries.find(entry.linkage); it != _entries.end()) {
        Log::write("[Library] linkage \"" + entry.linkage + "\" is registered at " + it->second.declaredAt +
                   " and again at " + entry.declaredAt + "; the second is ignored");
        return;
    }
    // Copied out first, so that the map key does not depend on an entry that is being moved from.
    std::string name = entry.linkage;
    _entries.emplace(std::move(name), std::move(entry));
}

void LinkageRegistry::remove(const std::string& linkage) {
    _entries.erase(linkage);
}

const LinkageRegistry::Entry* LinkageRegistry::find(const std::string& linkage) const {
    auto it = _entries.find(linkage);
    return it == _entries.end() ? nullptr : &it->second;
}

// Sorted by linkage name, as the map is; each pointer stays valid until its entry is removed.
std::vector<const LinkageRegistry::Entry*> LinkageRegistry::entries() const {
    std::vector<const Entry*> out;
    for (const auto& [name, entry] : _entries) out.push_back(&entry);
    return out;
}

}  // namespace tov
