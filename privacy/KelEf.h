#pragma once
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Sprite.h"
#include "privacy/IPopupEnterFramable.h"
#include "privacy/ScriptProperties.h"

namespace tov {

// The base of every popup element: an empty clip with the three command hooks. A press (the
// pointer going down on the element or any child) sets clicked and runs onPress; onEf is run
// by the interpreter once per frame; onStart runs the moment it is set and is not kept.
class KelEf : public Sprite, public ScriptProperties, public IPopupEnterFramable {
public:
    KelEf();
    ~KelEf() override = default;

    void dispose() override;
    IScriptObject& script() override { return *this; }
    std::string onEf() const override { return _onEf; }
    void setOnEf(const std::string& commands) override { _onEf = commands; }

    void setOnPress(const std::string& commands) { _onPress = commands; }
    bool clicked = false;

protected:
    std::shared_ptr<IScriptObject> namedChild(std::string_view name) override;
    // Hands a command text to the interpreter, when there is one.
    static void runCommands(const std::string& commands);

private:
    void onPressed();

    std::string _onPress;
    std::string _onEf;
    EventDispatcher::ListenerId _pressListener = 0;
};

}  // namespace tov
