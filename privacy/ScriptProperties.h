#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "privacy/IScriptObject.h"

namespace tov {

// A table of named, typed properties that makes an object scriptable. Each binding
// converts incoming values by its type: a number property reads texts as numbers, a
// whole-number property cuts the fraction, a text property takes the text form and a
// yes/no property is yes for every non-empty text (so 'false' is yes) and for true.
// A binding without a getter is write-only, one without a setter is read-only.
class ScriptProperties : public IScriptObject {
public:
    bool setProperty(std::string_view name, const PopupValue& value) override;
    std::optional<PopupValue> property(std::string_view name) const override;
    std::shared_ptr<IScriptObject> step(std::string_view name) override;
    bool gotoFrame(const FrameRef&, bool) override { return false; }

    void bindBool(const std::string& name, std::function<bool()> get, std::function<void(bool)> set);
    void bindNumber(const std::string& name, std::function<double()> get, std::function<void(double)> set);
    void bindWhole(const std::string& name, std::function<int()> get, std::function<void(int)> set);
    void bindText(const std::string& name, std::function<std::string()> get,
                  std::function<void(const std::string&)> set);
    void bindChild(const std::string& name, std::function<std::shared_ptr<IScriptObject>()> get);

protected:
    // Children that are not bound, such as a drawn clip's named children.
    virtual std::shared_ptr<IScriptObject> namedChild(std::string_view) { return nullptr; }

private:
    struct Binding {
        std::function<PopupValue()> get;
        std::function<void(const PopupValue&)> set;
    };
    std::map<std::string, Binding, std::less<>> _bindings;
    std::map<std::string, std::function<std::shared_ptr<IScriptObject>()>, std::less<>> _children;
};

}  // namespace tov
