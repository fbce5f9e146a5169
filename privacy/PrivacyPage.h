#pragma once
#include <functional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/net/HttpClient.h"
#include "privacy/PolicyRequest.h"

namespace tov {

class McPolicy;

// The privacy rules shown in the panel: the copy kept from the last run at once, then the page
// from the consent server, kept for the next run. While the panel shows the offline message the
// download is tried again every kRetryFrames frames, up to kMaxRetries times, but never while a
// request is still on its way; the retries stop
// for good once a showable page came, or when stopRetries says so.
class PrivacyPage {
public:
    static constexpr int kRetryFrames = 240;
    static constexpr int kMaxRetries = 5;
    static constexpr std::size_t kMaxBytes = 1 << 20;

    PrivacyPage(McPolicy& panel, std::function<bool()> stopRetries);

    void stopRetrying();
    bool retrying() const { return _retryListener != 0; }
    int retries() const { return _retries; }

private:
    void request();
    void onPage(const HttpResponse& response);
    void show(const std::string& text, bool fromPage);
    void retryTick();

    McPolicy& _panel;
    std::function<bool()> _stopRetries;
    PolicyRequest _request;
    EventDispatcher::ListenerId _retryListener = 0;
    int _retries = 0;
    int _countdown = kRetryFrames;
};

}  // namespace tov
