#pragma once
#include <functional>
#include <string>

#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"
#include "privacy/PolicyRequest.h"

namespace tov {

class McPolicy;

// The privacy rules shown in the panel: the copy kept from the last run at once, then the page
// from the consent server, kept for the next run. While the panel shows the offline message the
// download is tried again every kRetryFrames frames, up to kMaxRetries times, but never while a
// request is still on its way; the retries stop
// for good once a showable page came, or when stopRetries says so (asked when a retry is due).
// The wait is a timeout of kRetryFrames frames' time, not a count of frames, so a still screen
// with the panel sleeps between the retries.
class PrivacyPage {
public:
    static constexpr int kRetryFrames = 240;
    static constexpr int kMaxRetries = 5;
    static constexpr std::size_t kMaxBytes = 1 << 20;

    PrivacyPage(McPolicy& panel, std::function<bool()> stopRetries);
    ~PrivacyPage();
    PrivacyPage(const PrivacyPage&) = delete;
    PrivacyPage& operator=(const PrivacyPage&) = delete;

    void stopRetrying();
    // Whether a retry is to come.
    bool retrying() const { return _retryTimer != 0; }
    int retries() const { return _retries; }

private:
    void request();
    void onPage(const HttpResponse& response);
    void show(const std::string& text, bool fromPage);
    void retryDue();
    // Sets the time of the next retry, unless the retries are over.
    void listen();
    void forget();

    McPolicy& _panel;
    std::function<bool()> _stopRetries;
    PolicyRequest _request;
    Scheduler* _timedBy = nullptr;
    Scheduler::TaskId _retryTimer = 0;  // on _timedBy
    int _retries = 0;
    bool _stopped = false;
};

}  // namespace tov
