#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scheduler.h"

namespace tov {

enum class HttpError {
    None,
    Status,      // an answer came with a status outside 200-299 (status and body are set)
    Timeout,     // no complete answer within the request's time
    TooLarge,    // the answer is over the request's size cap
    Connect,     // the host could not be resolved or reached
    BadRequest,  // malformed address or a scheme other than http and https
    Transfer,    // anything else that broke the exchange (TLS, reset connection, ...)
};

struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0;      // the HTTP status once an answer began, else 0
    std::string body;     // the answer's bytes exactly as sent; text answers are UTF-8
    std::string message;  // why it failed, for the log
    bool ok() const { return error == HttpError::None; }
};

struct HttpOptions {
    // Measured on the scheduler's clock from the call that sends the request.
    double timeoutMs = 30000;
    // Answers over this many bytes (after content decoding) fail with TooLarge.
    std::size_t maxBytes = 8 * 1024 * 1024;
};

// The one HTTP client, on libcurl's multi interface, driven from a scheduler poller on the
// main thread: transfers advance before every scheduler step, and every completion or error
// is delivered inside a step, on the main thread, once per request. Certificates are
// verified; only http and https are spoken. Up to 5 redirects are followed, each held to the
// rule of the first address (RedirectRule): https stays https, plain http only reaches this
// machine; a refused one fails with BadRequest. A cancelled request delivers nothing.
// Destroy the client before its scheduler.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestId = std::uint64_t;
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    explicit HttpClient(Scheduler& scheduler);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId get(const std::string& url, Callback done, HttpOptions options = HttpOptions());
    // Sends the fields url-encoded (application/x-www-form-urlencoded).
    RequestId post(const std::string& url, const FormFields& fields, Callback done,
                   HttpOptions options = HttpOptions());
    void cancel(RequestId id);
    bool isPending(RequestId id) const { return _transfers.count(id) != 0; }
    std::size_t pendingCount() const { return _transfers.size(); }
    // Pending requests whose exchange is over (answered, failed or never set up): their
    // completion comes at the next scheduler step. Tests wait on this instead of on time.
    std::size_t answeredCount() const;

    // Moves the transfers on, blocking up to maxMs until a socket has news (hosts and tests
    // wait here instead of sleeping). Completions still wait for the next scheduler step.
    void waitForActivity(int maxMs);

    // Host names answered without a lookup, as curl's "HOST:PORT:ADDRESS" entries, for the
    // requests started from now on (tests map a name to 127.0.0.1).
    void setHostOverrides(std::vector<std::string> entries);

    // The network-change notification. The desktop raises none by itself; hosts and tests
    // call notifyNetworkChange() on the main thread.
    int addNetworkListener(std::function<void()> listener);
    void removeNetworkListener(int handle);
    void notifyNetworkChange();

    // The client game code uses. Throws if none is installed.
    static HttpClient& current();
    static bool hasCurrent();
    static void setCurrent(HttpClient* client);

private:
    struct Transfer;

    RequestId start(const std::string& method, const std::string& url, std::string postBody, Callback done,
                    const HttpOptions& options);
    void poll();
    void collectFinished();
    void finish(RequestId id, HttpResponse response);
    void release(Transfer& transfer);

    Scheduler& _scheduler;
    void* _multi;
    int _poller;
    RequestId _nextId = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
    std::vector<std::pair<RequestId, int>> _finished;  // exchanges over, with curl's result
    std::vector<std::string> _hostOverrides;
    std::map<int, std::function<void()>> _networkListeners;
    int _nextListener = 1;
};

}  // namespace tov
