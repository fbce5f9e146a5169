/*
 * Sends requests through the current HTTP client and remembers the id of the one on its way, so
 * that it can be replaced or cancelled.
 */
#include "privacy/PolicyRequest.h"

#include "platform/core/Log.h"

namespace tov {

HttpClient::RequestId PolicyRequest::get(const std::string& url, std::size_t maxBytes,
                                         HttpClient::Callback done) {
    if (!HttpClient::hasCurrent()) {
        Log::write("[PrivacyPolicy] no HTTP client; request not sent");
        return 0;
    }
    return HttpClient::current().get(url, std::move(done), {.timeoutMs = kTimeoutMs, .maxBytes = maxBytes});
}

void PolicyRequest::cancel(HttpClient::RequestId id) {
    // An id of 0 means no request, so cancelling with nothing on its way does nothing.
    if (id && HttpClient::hasCurrent()) HttpClient::current().cancel(id);
}

void PolicyRequest::send(const std::string& url, std::size_t maxBytes, HttpClient::Callback done) {
    cancel();
    _id = get(url, maxBytes, [this, done = std::move(done)](const HttpResponse& r) {
        // Cleared before done runs, so that pending() is already false there.
        _id = 0;
        done(r);
    });
}

void PolicyRequest::cancel() {
    cancel(_id);
    _id = 0;
}

}  // namespace tov
