#include "privacy/PrivacyPage.h"

#include "platform/core/Log.h"
#include "privacy/ConsentServer.h"
#include "privacy/McPolicy.h"
#include "privacy/PrivacyText.h"

namespace tov {

PrivacyPage::PrivacyPage(McPolicy& panel, std::function<bool()> stopRetries)
    : _panel(panel), _stopRetries(std::move(stopRetries)) {
    _retryListener = _panel.addEventListener(Event::ENTER_FRAME, [this](Event&) { retryTick(); });
    show(PrivacyText::readStored(), false);
    request();
}

void PrivacyPage::request() {
    _request.send(ConsentServer::privacyPageUrl(), kMaxBytes, [this](const HttpResponse& r) { onPage(r); });
}

void PrivacyPage::onPage(const HttpResponse& response) {
    if (!response.ok()) {
        Log::write("[PrivacyPolicy] privacy page: " + response.message);
        return;
    }
    // A page too short to be the rules (a portal's login page, a cut answer) keeps the retries going.
    if (PrivacyText::isShowable(response.body)) stopRetrying();
    show(response.body, true);
}

void PrivacyPage::show(const std::string& text, bool fromPage) {
    if (!PrivacyText::isShowable(text)) {
        _panel.showOffline();
        return;
    }
    _panel.showRules(fromPage ? PrivacyText::clean(text) : text);
    PrivacyText::writeStored(_panel.txt->htmlText());
}

void PrivacyPage::retryTick() {
    if (_stopRetries()) {
        stopRetrying();
        return;
    }
    if (!_panel.showsOfflineMessage() || _retries >= kMaxRetries) return;
    if (--_countdown > 0) return;
    _countdown = kRetryFrames;
    // A slow page still on its way is waited for, not asked again.
    if (_request.pending()) return;
    ++_retries;
    request();
}

void PrivacyPage::stopRetrying() {
    if (_retryListener) _panel.removeEventListener(Event::ENTER_FRAME, _retryListener);
    _retryListener = 0;
}

}  // namespace tov
