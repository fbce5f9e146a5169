#pragma once
#include <cstddef>
#include <string>

#include "platform/net/HttpClient.h"

namespace tov {

// One request of the consent controller at a time: a new one replaces the one still on its way,
// and destruction cancels it. Every request has the controller's timeout and an answer limit.
class PolicyRequest {
public:
    static constexpr double kTimeoutMs = 20000;

    PolicyRequest() = default;
    ~PolicyRequest() { cancel(); }
    PolicyRequest(const PolicyRequest&) = delete;
    PolicyRequest& operator=(const PolicyRequest&) = delete;

    // A request on the installed client; 0 (logged) when there is none, and done never runs.
    static HttpClient::RequestId get(const std::string& url, std::size_t maxBytes, HttpClient::Callback done);
    static void cancel(HttpClient::RequestId id);

    void send(const std::string& url, std::size_t maxBytes, HttpClient::Callback done);
    void cancel();
    bool pending() const { return _id != 0; }

private:
    HttpClient::RequestId _id = 0;
};

}  // namespace tov
