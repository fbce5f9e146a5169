#include "privacy/PrivacyPage.h"

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "privacy/ConsentServer.h"
#include "privacy/McPolicy.h"
#include "privacy/PrivacyText.h"

namespace tov {

PrivacyPage::PrivacyPage(McPolicy& panel, std::function<bool()> stopRetries)
    : _panel(panel), _stopRetries(std::move(stopRetries)) {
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
        listen();
        return;
    }
    forget();
    _panel.showRules(fromPage ? PrivacyText::clean(text) : text);
    PrivacyText::writeStored(_panel.txt->htmlText());
}

PrivacyPage::~PrivacyPage() {
    forget();
}

void PrivacyPage::retryDue() {
    _retryTimer = 0;
    if (_stopRetries()) {
        stopRetrying();
        return;
    }
    // A slow page still on its way is waited for, not asked again.
    if (!_request.pending()) {
        ++_retries;
        request();
    }
    listen();
}

void PrivacyPage::listen() {
    if (_retryTimer || _stopped || _retries >= kMaxRetries || !Scheduler::hasCurrent()) return;
    _timedBy = &Scheduler::current();
    _retryTimer = _timedBy->setTimeout(kRetryFrames * 1000.0 / Scheduler::kFrameRate, [this] { retryDue(); });
}

void PrivacyPage::forget() {
    // Only on the scheduler it was set on, if that one still runs.
    if (_retryTimer && Scheduler::hasCurrent() && &Scheduler::current() == _timedBy)
        _timedBy->cancel(_retryTimer);
    _retryTimer = 0;
    _timedBy = nullptr;
}

void PrivacyPage::stopRetrying() {
    _stopped = true;
    forget();
}

}  // namespace tov
