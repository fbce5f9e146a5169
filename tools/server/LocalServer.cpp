#include "tools/server/LocalServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>

#include "platform/core/Log.h"

namespace tov {
namespace {

constexpr std::size_t kChunkBytes = 16 * 1024;
// Invalid UTF-8 and no JSON.
const std::string kGarbage("\xff\xfe\x00\x01<<not the answer>>\x80\xc3{", 24);

// A missing name and a name with an empty value both give "", so callers cannot tell them apart.
std::string firstValue(const std::multimap<std::string, std::string>& values, const std::string& name) {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

std::string lowerCase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::multimap<std::string, std::string> decodePairs(const std::string& text) {
    httplib::Params params;
    // Uses httplib's internal parser, so queries and forms are decoded by the same rules; the
    // detail namespace is not public API and may change with the library.
    httplib::detail::parse_query_text(text, params);
    return {params.begin(), params.end()};
}

RecordedRequest record(const httplib::Request& req) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    // The query is cut from the target, not taken from req.params, because httplib also puts
    // url-encoded form fields there. For "/a?b=c" the mark is at 2 and "b=c" is decoded.
    if (auto mark = req.target.find('?'); mark != std::string::npos)
        r.query = decodePairs(req.target.substr(mark + 1));
    // HTTP header names ignore case; storing them in lower case lets header() find "Content-Type"
    // and "content-type" alike.
    for (const auto& [name, value] : req.headers) r.headers.emplace(lowerCase(name), value);
    r.body = req.body;
    // Needs r.headers filled first. It is a prefix test, so a type followed by "; charset=utf-8"
    // still counts as a form.
    if (r.header("content-type").rfind("application/x-www-form-urlencoded", 0) == 0)
        r.form = decodePairs(req.body);
    return r;
}

std::string contentTypeOf(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types = {
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".json", "application/json"},
        {".jsn", "application/json"},
        {".svg", "image/svg+xml"},
        {".txt", "text/plain; charset=utf-8"},
        {".html", "text/html; charset=utf-8"},
    };
    // extension() keeps its dot, as the keys do, and lower case makes "A.PNG" match ".png".
    auto it = types.find(lowerCase(file.extension().string()));
    return it == types.end() ? "application/octet-stream" : it->second;
}

// Touches reply only on success and leaves its status and headers alone, so a caller can still
// send another answer after false.
bool readFile(const std::filesystem::path& file, ServerReply& reply) {
    std::error_code ec;
    // With the error_code overload a missing or unreadable path gives false instead of an
    // exception; a directory is refused too.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    reply.contentType = contentTypeOf(file);
    return true;
}

// A JSON array of exactly bytes bytes (at least 4): one long text in brackets.
std::string bulkJson(std::size_t bytes) {
    // The four bytes are two brackets and two quotes: 10 gives six x's. The max() keeps a size
    // below 4 from wrapping around to a huge count; such sizes give [""].
    return "[\"" + std::string(std::max<std::size_t>(bytes, 4) - 4, 'x') + "\"]";
}

// Leaves the content type at the text/plain default; callers that send JSON overwrite it
// afterwards.
ServerReply plainReply(int status, std::string text) {
    ServerReply reply;
    reply.status = status;
    reply.body = std::move(text);
    return reply;
}

void send(const ServerReply& reply, bool chunked, httplib::Response& res) {
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    if (!chunked) {
        res.set_content(reply.body, reply.contentType);
        return;
    }
    // httplib calls the provider after send() has returned and the reply is gone, so the body
    // lives in a shared string owned by the lambda.
    auto body = std::make_shared<std::string>(reply.body);
    res.set_chunked_content_provider(reply.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
        if (offset < body->size()) {
            std::size_t n = std::min(kChunkBytes, body->size() - offset);
            if (!sink.write(body->data() + offset, n)) return false;
        }
        // Ends the stream in the same call that wrote the last piece. A body of 40000 bytes goes
        // out at offsets 0, 16384 and 32768, the last with 7232 bytes, and 32768 + 16384 passes
        // the size. An empty body writes nothing and is done at once.
        if (offset + kChunkBytes >= body->size()) sink.done();
        return true;
    });
}

}  // namespace

std::string RecordedRequest::queryValue(const std::string& name) const {
    return firstValue(query, name);
}

std::string RecordedRequest::formValue(const std::string& name) const {
    return firstValue(form, name);
}

std::string RecordedRequest::header(const std::string& name) const {
    return firstValue(headers, lowerCase(name));
}

// Defined here because the header only declares httplib::Server, and the unique_ptr member needs
// the full type.
LocalServer::LocalServer() = default;

LocalServer::~LocalServer() {
    // Destroying a std::thread that is still joinable would end the program.
    stop();
}

// Calling it again while running changes nothing. _server, _thread and _port are not guarded by
// _mutex, so start() and stop() belong to one controlling thread.
bool LocalServer::start() {
    if (isRunning()) return true;
    _server = std::make_unique<httplib::Server>();
    // httplib owns and deletes the pool. A request that hangs, is held or is delayed keeps its
    // thread, so sixteen of them leave none for others until one is released.
    _server->new_task_queue = [] { return new httplib::ThreadPool(16); };
    // One request per connection: an idle kept-alive connection would hold stop() for seconds.
    _server->set_keep_alive_max_count(1);
    auto dispatch = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest request = record(req);
        RouteBehaviour behaviour;
        {
            std::lock_guard lock(_mutex);
            // Logged before any waiting, so waitForRequests() also sees a request that is still
            // hanging. The behaviour is copied under the same lock, and later changes do not reach
            // this request, except that a held one watches the table for its release.
            _requests.push_back(request);
            if (auto it = _behaviours.find(request.path); it != _behaviours.end()) behaviour = it->second;
        }
        _changed.notify_all();
        // Endless wins over every other field: answer() is skipped, so no delay, hold or status
        // applies.
        if (behaviour.endless)
            sendEndless(res);
        else
            send(answer(request, behaviour), behaviour.chunked, res);
    };
    _server->Get(".*", dispatch);
    _server->Post(".*", dispatch);
    _server->Put(".*", dispatch);
    _server->Delete(".*", dispatch);
    // Called once an answer has been written.
    _server->set_logger([this](const httplib::Request&, const httplib::Response&) {
        {
            std::lock_guard lock(_mutex);
            ++_answered;
        }
        _changed.notify_all();
    });
    {
        std::lock_guard lock(_mutex);
        // An earlier stop() left the flag set; without this reset each wait after a restart would
        // end at once with a 503.
        _stopping = false;
    }
    // Binding happens before the thread starts, so the port is known and url() is valid when
    // start() returns.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        Log::write("[LocalServer] cannot bind a port on 127.0.0.1");
        // _thread was never started here, so isRunning() stays false and start() can be tried
        // again.
        _server.reset();
        _port = 0;
        return false;
    }
    auto listening = std::make_shared<std::promise<void>>();
    // The promise is shared so that it lives as long as the thread needs it, even after start()
    // has returned.
    _thread = std::thread([server = _server.get(), listening] {
        server->listen_after_bind();
        listening->set_value();
    });
    // stop() only reaches a server that has entered its accept loop.
    auto ended = listening->get_future();
    // Polls about once a millisecond. The second test ends the loop if listen_after_bind() returns
    // before the server was seen running.
    while (!_server->is_running() &&
           ended.wait_for(std::chrono::milliseconds(1)) == std::future_status::timeout) {
    }
    Log::write("[LocalServer] serving on 127.0.0.1:" + std::to_string(_port));
    return true;
}

// Routes, behaviours, the request log and _port all survive, so a later start() serves the same
// paths, though usually on another port.
void LocalServer::stop() {
    if (!isRunning()) return;
    {
        std::lock_guard lock(_mutex);
        // Must come before the join: the listening thread ends only after its pool has finished,
        // and a hanging request finishes only when it sees this flag.
        _stopping = true;
    }
    _changed.notify_all();
    _server->stop();
    _thread.join();
    // Only after the join, because the thread works on a raw pointer to this server.
    _server.reset();
}

std::string LocalServer::baseUrl() const {
    return url("/");
}

std::string LocalServer::url(const std::string& pathAndQuery) const {
    // Appends the text as it is, so it must begin with "/" and be encoded already.
    return "http://127.0.0.1:" + std::to_string(_port) + pathAndQuery;
}

// The first field that applies decides: hang, held, delay, status, bulk, garbage, then the real
// route. Held and delay only postpone, so delayMs 200 with status 404 waits 200 ms and then sends
// "failure 404". A held request that is released still follows the copy made on its arrival.
ServerReply LocalServer::answer(const RecordedRequest& request, const RouteBehaviour& behaviour) {
    if (behaviour.hang) {
        waitUnlessStopping(-1);
        return plainReply(503, "server stopped");
    }
    if (behaviour.held && !waitWhileHeld(request.path)) return plainReply(503, "server stopped");
    if (behaviour.delayMs > 0 && !waitUnlessStopping(behaviour.delayMs))
        return plainReply(503, "server stopped");
    if (behaviour.status != 0)
        return plainReply(behaviour.status, "failure " + std::to_string(behaviour.status));
    if (behaviour.bulkBytes > 0) {
        ServerReply reply = plainReply(200, bulkJson(behaviour.bulkBytes));
        reply.contentType = "application/json";
        return reply;
    }
    if (behaviour.garbage) {
        ServerReply reply = plainReply(200, kGarbage);
        reply.contentType = "application/json";
        return reply;
    }
    // A throwing handler becomes a 500 carrying its message, so the client sees the cause.
    try {
        return route(request);
    } catch (const std::exception& e) {
        return plainReply(500, std::string("handler failed: ") + e.what());
    } catch (...) {
        return plainReply(500, "handler failed");
    }
}

// The start of a JSON array, then its items for ever: only a client's limits end it.
void LocalServer::sendEndless(httplib::Response& res) {
    res.status = 200;
    res.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
        static const std::string items = [] {
            std::string text;
            while (text.size() < kChunkBytes) text += "0,";
            return text;
        }();
        // Only the first call has offset 0, as the bracket itself moves it on. The array is never
        // closed.
        if (offset == 0 && !sink.write("[", 1)) return false;
        {
            // Nothing here waits on _changed, so the flag is checked before each block. The lock
            // is dropped before the write, which a slow client can block.
            std::lock_guard lock(_mutex);
            if (_stopping) return false;
        }
        return sink.write(items.data(), items.size());
    });
}

ServerReply LocalServer::route(const RecordedRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(_mutex);
        // The handler is copied out and run without the lock, so it may call the server's own
        // methods, and removeRoute() cannot destroy it while it runs.
        if (auto it = _routes.find(request.path); it != _routes.end()) handler = it->second;
    }
    if (handler) return handler(request);
    ServerReply reply;
    if (folderReply(request.path, reply)) return reply;
    return plainReply(404, "not found");
}

// The longest folder prefix of path; relative paths with "." or ".." steps are refused.
bool LocalServer::folderReply(const std::string& path, ServerReply& reply) {
    std::string prefix;
    std::filesystem::path folder;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [p, f] : _folders) {
            // With "/img/" and "/img/big/" registered, "/img/big/a.png" takes the second and
            // leaves "a.png". The prefix needs its final slash: "/img" would leave "/a.png", which
            // is absolute on POSIX and refused below.
            if (path.rfind(p, 0) == 0 && p.size() > prefix.size()) {
                prefix = p;
                folder = f;
            }
        }
    }
    if (prefix.empty()) return false;
    std::filesystem::path relative(path.substr(prefix.size()));
    // Joining folder with an absolute path would drop the folder altogether.
    if (relative.empty() || relative.is_absolute()) return false;
    for (const auto& step : relative) {
        // An empty step comes from a trailing slash, as in "a/".
        if (step == ".." || step == "." || step.empty()) return false;
    }
    return readFile(folder / relative, reply);
}

// Waits delayMs (forever when negative); false when the server began to stop.
bool LocalServer::waitUnlessStopping(int delayMs) {
    std::unique_lock lock(_mutex);
    auto stopping = [this] { return _stopping; };
    if (delayMs < 0) {
        _changed.wait(lock, stopping);
        return false;
    }
    // wait_for returns the predicate's value, so true means stopping and is turned round. Other
    // notifications only make it check again, and the full delay is kept.
    return !_changed.wait_for(lock, std::chrono::milliseconds(delayMs), stopping);
}

// Waits until the path is no longer held; false when the server began to stop.
bool LocalServer::waitWhileHeld(const std::string& path) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this, &path] {
        // Looked up afresh at each wake-up, since the entry may have been replaced or erased. A
        // new behaviour that is also held keeps the request waiting.
        auto it = _behaviours.find(path);
        return _stopping || it == _behaviours.end() || !it->second.held;
    });
    return !_stopping;
}

void LocalServer::addText(const std::string& path, std::string text, std::string contentType) {
    // The finished reply is stored inside the handler, and each request gets a copy.
    addHandler(path, [reply = ServerReply{200, std::move(text), std::move(contentType), {}}](const auto&) {
        return reply;
    });
}

void LocalServer::addBinary(const std::string& path, std::string bytes, std::string contentType) {
    addText(path, std::move(bytes), std::move(contentType));
}

void LocalServer::addFile(const std::string& path, std::filesystem::path file) {
    addHandler(path, [file = std::move(file)](const auto&) {
        ServerReply reply;
        return readFile(file, reply) ? reply : plainReply(404, "not found");
    });
}

void LocalServer::addHandler(const std::string& path, Handler handler) {
    std::lock_guard lock(_mutex);
    // Replaces an earlier handler for the path; a request that already copied the old one finishes
    // with it.
    _routes[path] = std::move(handler);
}

void LocalServer::addFolder(const std::string& prefix, std::filesystem::path folder) {
    std::lock_guard lock(_mutex);
    _folders[prefix] = std::move(folder);
}

// Drops both a route and a folder of exactly this name. A behaviour set for the path stays.
void LocalServer::removeRoute(const std::string& path) {
    std::lock_guard lock(_mutex);
    _routes.erase(path);
    _folders.erase(path);
}

void LocalServer::setBehaviour(const std::string& path, RouteBehaviour behaviour) {
    {
        std::lock_guard lock(_mutex);
        _behaviours[path] = behaviour;
    }
    // Wakes held requests so that they look at the table again.
    _changed.notify_all();
}

void LocalServer::clearBehaviour(const std::string& path) {
    {
        std::lock_guard lock(_mutex);
        _behaviours.erase(path);
    }
    _changed.notify_all();
}

std::vector<RecordedRequest> LocalServer::requests() const {
    std::lock_guard lock(_mutex);
    // Returns a copy, which stays valid while new requests come in.
    return _requests;
}

std::vector<RecordedRequest> LocalServer::requestsTo(const std::string& path) const {
    std::lock_guard lock(_mutex);
    std::vector<RecordedRequest> matching;
    std::copy_if(_requests.begin(), _requests.end(), std::back_inserter(matching),
                 [&path](const RecordedRequest& r) { return r.path == path; });
    return matching;
}

void LocalServer::clearRequests() {
    std::lock_guard lock(_mutex);
    _requests.clear();
    // A request still in progress now adds to the count later, so _answered can exceed the size of
    // the new log.
    _answered = 0;
}

bool LocalServer::waitForRequests(std::size_t count, int timeoutMs) const {
    std::unique_lock lock(_mutex);
    // Counts since the last clearRequests() and returns at once if enough are already there.
    return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this, count] { return _requests.size() >= count; });
}

bool LocalServer::waitForAnswers(std::size_t count, int timeoutMs) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this, count] { return _answered >= count; });
}

}  // namespace tov
