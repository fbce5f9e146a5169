#include "privacy/PopupScriptLoader.h"

#include "platform/core/Log.h"
#include "privacy/ConsentServer.h"
#include "privacy/CtrlEU.h"
#include "privacy/PrivacyPolicy.h"

namespace tov {
namespace {

// A popup script is text of the script language: an error page, markup or binary bytes
// would leave the start-up waiting for a goto=game that never comes.
bool looksLikeScript(const std::string& body) {
    const std::size_t first = body.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first == std::string::npos || body[first] == '<') return false;
    return body.find('\0') == std::string::npos;
}

}  // namespace

void PopupScriptLoader::request() {
    _scriptTaken = false;
    _waitCounter = 0;
    if (!_waitListener)
        _waitListener = _owner.addEventListener(Event::ENTER_FRAME, [this](Event&) { waitTick(); });
    const std::string url =
        ConsentServer::scriptUrl(_owner.platform.applicationID, _owner.platform.platformOS);
    _request.send(url, kMaxBytes, [this, url](const HttpResponse& r) {
        if (r.ok() && looksLikeScript(r.body)) {
            onScript(r);
            return;
        }
        Log::write("\t!!!!\tERROR [PrivacyPolice] loadPopupData: " + url +
                   (r.ok() ? " (the answer is no popup script)" : " (" + r.message + ")"));
        applyFallback();
        endWait();
        if (_owner.getGlobalValue("int_agree").isNothing()) _owner.makeCallbackToServer(false);
    });
    if (!_request.pending()) {
        applyFallback();
        endWait();
    }
}

void PopupScriptLoader::onScript(const HttpResponse& response) {
    if (_scriptTaken || _fallbackApplied) return;
    _scriptTaken = true;
    if (_owner.severStringLoaded) _owner.severStringLoaded();
    _owner.ctrl()->parse(_owner.DEBUG_POPUPS_DATA ? *_owner.DEBUG_POPUPS_DATA : response.body);
}

void PopupScriptLoader::waitTick() {
    ++_waitCounter;
    if (_scriptTaken) {
        endWait();
    } else if (_waitCounter > kWaitFrames) {
        _request.cancel();
        applyFallback();
        endWait();
    }
}

void PopupScriptLoader::endWait() {
    if (_waitListener) _owner.removeEventListener(Event::ENTER_FRAME, _waitListener);
    _waitListener = 0;
}

void PopupScriptLoader::applyFallback() {
    if (_fallbackApplied || _scriptTaken) return;
    _fallbackApplied = true;
    Log::write("[PrivacyPolicy] loadDefaultGlobVar()");
    _owner.ctrl()->parse(PrivacyPolicy::kFallbackScript);
    _owner.setConsentButtonScale(_owner.getGlobalValue("int_agree"));
}

}  // namespace tov
