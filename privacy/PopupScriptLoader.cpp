#include "privacy/PopupScriptLoader.h"

#include "platform/core/Log.h"
#include "privacy/ConsentServer.h"
#include "privacy/CtrlEU.h"
#include "privacy/PrivacyPolicy.h"

namespace tov {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A popup script is text of the script language: an error page, markup or binary bytes
// would leave the start-up waiting for a goto=game that never comes.
bool looksLikeScript(std::string_view body) {
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || body[first] == '<') return false;
    return body.find('\0') == std::string::npos;
}

// The script without a leading UTF-8 byte-order mark, which is no part of the language.
std::string_view withoutMark(const std::string& body) {
    const std::string_view text(body);
    return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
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
        if (!r.ok()) return fail(url + " (" + r.message + ")");
        if (!looksLikeScript(withoutMark(r.body))) return fail(url + " (the answer is no popup script)");
        if (!onScript(std::string(withoutMark(r.body)))) return fail(url + " (the script shows nothing)");
    });
    if (!_request.pending()) {
        applyFallback();
        endWait();
    }
}

bool PopupScriptLoader::onScript(const std::string& script) {
    if (_scriptTaken || _fallbackApplied) return true;
    _scriptTaken = true;
    if (_owner.severStringLoaded) _owner.severStringLoaded();
    CtrlEU& ctrl = *_owner.ctrl();
    const std::uint64_t endsBefore = ctrl.flowEnds();
    ctrl.parse(_owner.DEBUG_POPUPS_DATA ? *_owner.DEBUG_POPUPS_DATA : script);
    // Without an answer the start waits for the player; with nothing on show for him to answer
    // and no end of the flow, it would wait for ever.
    const bool waitsForNothing = _owner.getGlobalValue("int_agree").isNothing() &&
                                 !ctrl.isFramePassRunning() && ctrl.flowEnds() == endsBefore;
    if (waitsForNothing) _scriptTaken = false;
    return !waitsForNothing;
}

void PopupScriptLoader::fail(const std::string& what) {
    Log::write("\t!!!!\tERROR [PrivacyPolice] loadPopupData: " + what);
    applyFallback();
    endWait();
    if (_owner.getGlobalValue("int_agree").isNothing()) _owner.makeCallbackToServer(false);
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
    // A stored answer has ended the flow with its own values already; the fallback's would
    // replace it, save that over the record and end the flow a second time.
    if (!_owner.getGlobalValue("int_agree").isNothing()) {
        Log::write("[PrivacyPolicy] no script: the stored answer stays");
        return;
    }
    Log::write("[PrivacyPolicy] loadDefaultGlobVar()");
    _owner.ctrl()->parse(PrivacyPolicy::fallbackScript());
    _owner.setConsentButtonScale(_owner.getGlobalValue("int_agree"));
}

}  // namespace tov
