/*
 * Holds the scene entries in a vector and searches it by name. add() refuses duplicates through
 * the same search, so the first entry under a name stays.
 */
#include "stages/SceneRegistry.h"

#include <algorithm>

namespace tov {

bool SceneRegistry::add(SceneEntry entry) {
    if (entry.name.empty() || find(entry.name)) return false;
    _entries.push_back(std::move(entry));
    return true;
}

// The pointer leads into the vector, so a later add() may leave it dangling.
const SceneEntry* SceneRegistry::find(const std::string& name) const {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [&](const SceneEntry& e) { return e.name == name; });
    return it == _entries.end() ? nullptr : &*it;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> names;
    for (const auto& e : _entries) names.push_back(e.name);
    return names;
}

std::string SceneRegistry::namesText() const {
    std::string text;
    // Empty text marks the first name, which works because add() refuses empty names.
    for (const auto& e : _entries) text += (text.empty() ? "" : ", ") + e.name;
    return text;
}

std::string SceneRegistry::unknown(const std::string& name) const {
    return "no scene \"" + name + "\" to open (scenes: " + namesText() + ")";
}

void SceneRegistry::seed(unsigned seed) const {
    for (const auto& e : _entries)
        if (e.seed) e.seed(seed);
}

}  // namespace tov
