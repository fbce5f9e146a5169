/*
 * Keeps two tables, one of typed property bindings and one of child getters, which the bind
 * methods fill and the script calls look up by name. Conversion happens inside the stored
 * closures, so setProperty() and property() handle every type alike.
 */
#include "privacy/ScriptProperties.h"

namespace tov {
namespace {

// Wraps a typed getter and setter into closures over PopupValue: read converts on the way in, make
// on the way out. An empty function leaves its side of the binding empty, which the lookups test
// for. Binding a name again replaces both sides.
template <class T, class Read, class Make>
void bind(std::map<std::string, T, std::less<>>& table, const std::string& name, auto get, auto set,
          Read read, Make make) {
    T binding;
    if (get) binding.get = [get, make] { return make(get()); };
    if (set) binding.set = [set, read](const PopupValue& v) { set(read(v)); };
    table[name] = std::move(binding);
}

}  // namespace

bool ScriptProperties::setProperty(std::string_view name, const PopupValue& value) {
    const auto it = _bindings.find(name);
    // False covers an unknown name and a read-only one alike, so the caller cannot tell them
    // apart.
    if (it == _bindings.end() || !it->second.set) return false;
    it->second.set(value);
    return true;
}

std::optional<PopupValue> ScriptProperties::property(std::string_view name) const {
    const auto it = _bindings.find(name);
    if (it == _bindings.end() || !it->second.get) return std::nullopt;
    return it->second.get();
}

std::shared_ptr<IScriptObject> ScriptProperties::step(std::string_view name) {
    const auto it = _children.find(name);
    // A bound child wins over a drawn one of the same name. Its getter runs at each step, so a
    // path reaches the child that is current then, and a null from it is not followed by a search
    // in namedChild().
    return it != _children.end() ? it->second() : namedChild(name);
}

void ScriptProperties::bindBool(const std::string& name, std::function<bool()> get,
                                std::function<void(bool)> set) {
    bind(
        _bindings, name, get, set, [](const PopupValue& v) { return v.toBool(); }, PopupValue::boolean);
}

void ScriptProperties::bindNumber(const std::string& name, std::function<double()> get,
                                  std::function<void(double)> set) {
    bind(
        _bindings, name, get, set, [](const PopupValue& v) { return v.toNumber(); }, PopupValue::number);
}

void ScriptProperties::bindWhole(const std::string& name, std::function<int()> get,
                                 std::function<void(int)> set) {
    bind(
        _bindings, name, get, set, [](const PopupValue& v) { return v.toWhole(); }, PopupValue::whole);
}

void ScriptProperties::bindText(const std::string& name, std::function<std::string()> get,
                                std::function<void(const std::string&)> set) {
    bind(
        _bindings, name, get, set, [](const PopupValue& v) { return v.textForm(); }, PopupValue::text);
}

void ScriptProperties::bindChild(const std::string& name,
                                 std::function<std::shared_ptr<IScriptObject>()> get) {
    // The getter must not be empty, because step() calls it without a test.
    _children[name] = std::move(get);
}

}  // namespace tov
