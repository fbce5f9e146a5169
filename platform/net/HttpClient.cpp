/*
 * Runs HTTP GET and POST requests on one curl multi handle that a scheduler poller drives. start()
 * keeps a Transfer in _transfers under a fresh id, hands its easy handle to curl and sets a
 * timeout. poll() lets curl work, collectFinished() follows allowed redirects or queues the id
 * with curl's result code, and finish() takes the transfer out and calls its handler. Timers and
 * _finished hold ids instead of pointers, so whichever of answer, timeout or cancel() comes first
 * removes the entry and the others find nothing.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <exception>
#include <mutex>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/ServiceSlot.h"
#include "platform/net/QueryString.h"
#include "platform/net/RedirectRule.h"

namespace tov {
namespace {

constinit ServiceSlot<HttpClient> g_slot("HTTP client");
constexpr int kMaxRedirects = 5;

// A throw leaves the once_flag unset, so the next client constructed tries the initialisation
// again.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("curl_global_init failed");
    });
}

// Scheme, host and path only: queries carry keys and device ids that stay out of the log.
std::string withoutQuery(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

// Sees failures of curl itself; result() deals with size limits, refused redirects and HTTP
// statuses separately.
HttpError errorOf(CURLcode code) {
    switch (code) {
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpError::Connect;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpError::BadRequest;
        default:
            return HttpError::Transfer;
    }
}

// Other 3xx codes, such as 304, count as final answers and end as HttpError::Status in result().
bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// One request from start() to its end. curl holds raw pointers into it (this, errorText,
// postBody), so it lives on the heap and must not move while its easy handle exists.
struct HttpClient::Transfer {
    RequestId id = 0;
    std::string method;
    std::string url;
    std::string hopUrl;  // the address of the hop on its way: url, or a redirect's target
    int hops = 0;
    HttpError redirectError = HttpError::None;  // a redirect that was not followed, and why
    std::string redirectMessage;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_slist* resolve = nullptr;
    bool inMulti = false;
    // True once the exchange has ended or could not be set up, while the handler has yet to be
    // called; answeredCount() counts these.
    bool exchangeOver = false;
    std::string postBody;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    Callback done;
    Scheduler::TaskId timer = 0;
    char errorText[CURL_ERROR_SIZE] = {};

    // release() must have taken the easy handle out of the multi handle before this runs. The
    // handle goes before the two lists because it refers to them.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
        if (resolve) curl_slist_free_all(resolve);
    }

    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::size_t n = size * count;
        // Checked before appending, so body never grows past maxBytes. With a limit of 10 and 8
        // bytes held, a chunk of 2 is taken and a chunk of 3 ends the transfer.
        if (t->body.size() + n > t->maxBytes) {
            t->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        t->body.append(data, n);
        return n;
    }

    // Must succeed before the handle joins the multi handle. False means that there is no easy
    // handle, or that curl did not take the address or the protocol list.
    bool configure(const HttpOptions& options, const std::vector<std::string>& hostOverrides) {
        easy = curl_easy_init();
        if (!easy) return false;
        maxBytes = options.maxBytes;
        hopUrl = url;
        bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
        ok &= curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        for (const auto& entry : hostOverrides) resolve = curl_slist_append(resolve, entry.c_str());
        if (resolve) curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve);
        // collectFinished() gets from curl's message back to this Transfer through this pointer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // Keeps curl from using signals, which would affect the whole process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Redirects are followed here, one hop at a time (followRedirect), so that each one is
        // held to the rule of the first address.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Lets curl give up early when the server announces a larger size; onData() enforces the
        // limit when no size is announced.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tovaleen");
        if (method == "POST") {
            // No "Expect: 100-continue" round trip before larger bodies.
            headers = curl_slist_append(nullptr, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            // curl reads this many bytes straight from postBody without copying them, so the
            // string must stay unchanged while the handle is in use, including when a 307 or 308
            // sends it again.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody.c_str());
        }
        return ok;
    }

    // After an exchange that went through: when its answer is a redirect the rule allows, the
    // transfer goes on to the target as the same request (after 303, and 301/302 to a POST, as
    // a GET, as browsers do) and true comes back. False for a final answer, or a redirect not
    // followed (redirectError says why).
    bool followRedirect(CURLM* multi) {
        long status = 0;
        char* location = nullptr;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
        if (!isRedirect(status) || !location) return false;
        // Copied because the string belongs to the easy handle, which is changed below.
        const std::string next = location;
        // Counted before the comparison: the fifth redirect is still followed, the sixth is not.
        if (++hops > kMaxRedirects) {
            redirectError = HttpError::Transfer;
            redirectMessage = "more than " + std::to_string(kMaxRedirects) + " redirects";
            return false;
        }
        // The target is checked against the hop that has just answered, which is the original url
        // for the first redirect alone.
        if (const std::string why = RedirectRule::refusal(hopUrl, next); !why.empty()) {
            redirectError = HttpError::BadRequest;
            redirectMessage = "redirect to " + withoutQuery(next) + " refused: " + why;
            return false;
        }
        // A finished easy handle runs again only after being removed from the multi handle and
        // added back.
        curl_multi_remove_handle(multi, easy);
        // A POST answered with 302 goes on as a GET, while one answered with 307 stays a POST with
        // its body.
        if (status == 303 || (method == "POST" && status != 307 && status != 308))
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_URL, next.c_str());
        hopUrl = next;
        // Drops the redirect's own page, so that it neither precedes the final body nor counts
        // towards maxBytes.
        body.clear();
        // On failure inMulti stays false, which keeps release() from removing a handle that was
        // not added.
        inMulti = curl_multi_add_handle(multi, easy) == CURLM_OK;
        if (!inMulti) {
            redirectError = HttpError::Transfer;
            redirectMessage = "redirect to " + withoutQuery(next) + " could not be set up";
        }
        return inMulti;
    }

    // Called once, when the transfer is done: the body moves into the response.
    HttpResponse result(CURLcode code) {
        HttpResponse r;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Tested first because a stop by onData() reaches here as a write error, which errorOf()
        // would report as Transfer.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = HttpError::TooLarge;
            r.message = "answer over " + std::to_string(maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = errorOf(code);
            // errorText holds curl's details when it wrote some; otherwise the general text for
            // the code is used.
            r.message = errorText[0] ? errorText : curl_easy_strerror(code);
        } else if (redirectError != HttpError::None) {
            r.error = redirectError;
            r.message = redirectMessage;
        } else {
            // An answer outside 200 to 299 is an error but keeps its body, so the handler can
            // still read what the server said.
            r.body = std::move(body);
            if (r.status < 200 || r.status > 299) {
                r.error = HttpError::Status;
                r.message = "HTTP status " + std::to_string(r.status);
            }
        }
        return r;
    }
};

HttpClient::HttpClient(Scheduler& scheduler) : _scheduler(scheduler) {
    initCurlOnce();
    _multi = curl_multi_init();
    if (!_multi) throw std::runtime_error("curl_multi_init failed");
    // Registered last, so a constructor that throws leaves no poller behind with a dangling this.
    _poller = _scheduler.addPoller([this] { poll(); }, [this] { return !_transfers.empty(); });
}

// The poller and the timers capture this, so they go first. Handles leave the multi handle and are
// freed before it is cleaned up. Handlers of requests still open are not called.
HttpClient::~HttpClient() {
    _scheduler.removePoller(_poller);
    for (auto& [id, transfer] : _transfers) release(*transfer);
    _transfers.clear();
    curl_multi_cleanup(_multi);
    g_slot.leave(this);
}

HttpClient& HttpClient::current() {
    return g_slot.current();
}

bool HttpClient::hasCurrent() {
    return g_slot.installed();
}

void HttpClient::setCurrent(HttpClient* client) {
    g_slot.install(client);
}

HttpClient::RequestId HttpClient::get(const std::string& url, Callback done, HttpOptions options) {
    return start("GET", url, {}, std::move(done), options);
}

HttpClient::RequestId HttpClient::post(const std::string& url, const FormFields& fields, Callback done,
                                       HttpOptions options) {
    QueryString body;
    for (const auto& [name, value] : fields) body.add(name, value);
    return start("POST", url, body.str(), std::move(done), options);
}

HttpClient::RequestId HttpClient::start(const std::string& method, const std::string& url,
                                        std::string postBody, Callback done, const HttpOptions& options) {
    RequestId id = _nextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->method = method;
    transfer->url = url;
    transfer->postBody = std::move(postBody);
    transfer->done = std::move(done);
    // Stays valid after the move below, since the map takes over the pointer and the Transfer
    // itself stays in place.
    Transfer& t = *transfer;
    _transfers.emplace(id, std::move(transfer));

    t.inMulti = t.configure(options, _hostOverrides) && curl_multi_add_handle(_multi, t.easy) == CURLM_OK;
    if (!t.inMulti) {
        t.exchangeOver = true;
        // Reported like any other failure: at the next step, never from inside this call.
        t.timer = _scheduler.setTimeout(0, [this, id] {
            finish(id, {HttpError::BadRequest, 0, {}, "request could not be set up"});
        });
        return id;
    }
    // Runs for the request as a whole: followRedirect() does not restart it, so all hops share one
    // timeoutMs.
    t.timer = _scheduler.setTimeout(options.timeoutMs, [this, id, ms = options.timeoutMs] {
        finish(id, {HttpError::Timeout,
                    0,
                    {},
                    "no answer within " + std::to_string(static_cast<long long>(ms)) + " ms"});
    });
    return id;
}

// Detaches the transfer from the scheduler and curl but leaves it in _transfers; the callers take
// it out.
void HttpClient::release(Transfer& transfer) {
    _scheduler.cancel(transfer.timer);
    if (transfer.inMulti) curl_multi_remove_handle(_multi, transfer.easy);
    transfer.inMulti = false;
}

// The handler is not called for a cancelled request. An unknown id does nothing, and neither does
// a handler cancelling its own request, which finish() has already taken out.
void HttpClient::cancel(RequestId id) {
    auto it = _transfers.find(id);
    if (it == _transfers.end()) return;
    release(*it->second);
    _transfers.erase(it);
}

std::size_t HttpClient::answeredCount() const {
    std::size_t count = 0;
    for (const auto& [id, transfer] : _transfers) count += transfer->exchangeOver;
    return count;
}

// Takes curl's news of finished exchanges; they are delivered at the next poll(). A redirect
// the rule allows is not finished: its transfer goes on to the next hop.
void HttpClient::collectFinished() {
    std::vector<std::pair<Transfer*, CURLcode>> done;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(_multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) done.emplace_back(t, msg->data.result);
    }
    // Handles change only once curl's messages are read.
    for (auto [t, code] : done) {
        // A refused redirect falls through with CURLE_OK; result() then reports it from
        // redirectError.
        if (code == CURLE_OK && t->followRedirect(_multi)) continue;
        t->exchangeOver = true;
        _finished.emplace_back(t->id, code);
    }
}

void HttpClient::poll() {
    if (_transfers.empty()) return;
    int running = 0;
    curl_multi_perform(_multi, &running);
    collectFinished();
    // Taken first: a completion handler may cancel or start other requests.
    auto finished = std::move(_finished);
    _finished.clear();
    for (auto [id, code] : finished) {
        // Looked up again for each id, because an earlier handler, or a timeout or cancel() since
        // collection, may have removed the request.
        auto it = _transfers.find(id);
        if (it != _transfers.end()) finish(id, it->second->result(static_cast<CURLcode>(code)));
    }
}

void HttpClient::finish(RequestId id, HttpResponse response) {
    // Taken out of the map before the handler runs, so a second finish() for the id does nothing
    // and the handler may start or cancel requests freely. The node keeps the Transfer alive until
    // this method returns.
    auto node = _transfers.extract(id);
    if (node.empty()) return;
    Transfer& t = *node.mapped();
    release(t);
    if (!response.ok())
        Log::write("[Http] " + t.method + " " + withoutQuery(t.url) + " failed: " + response.message);
    if (!t.done) return;
    // An exception stops here, so the remaining answers in poll() are still delivered.
    try {
        t.done(response);
    } catch (const std::exception& e) {
        Log::write(std::string("[Http] completion handler failed: ") + e.what());
    } catch (...) {
        Log::write("[Http] completion handler failed");
    }
}

// Blocks for up to maxMs until a connection has something to do. The first perform gives new
// transfers a connection to wait on, the second handles what arrived. Finished requests are only
// queued; their handlers run at the next poll().
void HttpClient::waitForActivity(int maxMs) {
    int running = 0;
    curl_multi_perform(_multi, &running);
    curl_multi_poll(_multi, nullptr, 0, maxMs, nullptr);
    curl_multi_perform(_multi, &running);
    collectFinished();
}

// Applies to requests started afterwards; configure() has already built the lists of those under
// way.
void HttpClient::setHostOverrides(std::vector<std::string> entries) {
    _hostOverrides = std::move(entries);
}

int HttpClient::addNetworkListener(std::function<void()> listener) {
    int handle = _nextListener++;
    _networkListeners.emplace(handle, std::move(listener));
    return handle;
}

void HttpClient::removeNetworkListener(int handle) {
    _networkListeners.erase(handle);
}

void HttpClient::notifyNetworkChange() {
    // Iterates over a copy, so listeners may add or remove listeners. One removed during the round
    // is skipped by the check below, and one added waits for the next change.
    auto listeners = _networkListeners;
    for (auto& [handle, listener] : listeners) {
        if (!_networkListeners.count(handle)) continue;
        try {
            listener();
        } catch (const std::exception& e) {
            Log::write(std::string("[Http] network-change listener failed: ") + e.what());
        } catch (...) {
            Log::write("[Http] network-change listener failed");
        }
    }
}

}  // namespace tov
