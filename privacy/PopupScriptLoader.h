#pragma once
#include <cstddef>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/net/HttpClient.h"
#include "privacy/CtrlEU.h"
#include "privacy/PolicyRequest.h"

namespace tov {

class PrivacyPolicy;

// Fetches the popup script from the consent server and hands it to the controller's interpreter.
// When the answer fails, is no script, shows nothing and does not end the flow, or has not come after
// kWaitFrames frames, the owner's fallback script runs instead; whichever comes first wins, the other is
// ignored.
class PopupScriptLoader {
public:
    static constexpr int kWaitFrames = 150;
    static constexpr std::size_t kMaxBytes = CtrlEU::kScriptBytes;

    explicit PopupScriptLoader(PrivacyPolicy& owner) : _owner(owner) {}

    void request();
    bool waiting() const { return _waitListener != 0; }

private:
    // Runs the script; false when it neither shows a popup nor ends the flow, with no answer
    // stored: an answer the start would wait on for ever.
    bool onScript(const std::string& script);
    // A failed answer: the fallback and its report.
    void fail(const std::string& what);
    void waitTick();
    void endWait();
    void applyFallback();

    PrivacyPolicy& _owner;
    PolicyRequest _request;
    EventDispatcher::ListenerId _waitListener = 0;
    int _waitCounter = 0;
    bool _scriptTaken = false;
    bool _fallbackApplied = false;
};

}  // namespace tov
