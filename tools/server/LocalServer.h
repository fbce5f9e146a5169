#pragma once
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace tov {

// One request as the server saw it.
struct RecordedRequest {
    std::string method;
    std::string path;                                 // decoded, without the query
    std::string target;                               // as sent: path and query, still encoded
    std::multimap<std::string, std::string> query;    // decoded
    std::multimap<std::string, std::string> form;     // decoded fields of a url-encoded body
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::string body;

    // The first value of that name, or "" when there is none.
    std::string queryValue(const std::string& name) const;
    std::string formValue(const std::string& name) const;
    std::string header(const std::string& name) const;
};

struct ServerReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
};

// How the server misbehaves on one path, whatever the route would answer.
struct RouteBehaviour {
    int delayMs = 0;       // answer only after this long
    int status = 0;        // not 0: answer with this status and a short text instead
    bool garbage = false;  // answer 200 with bytes that are neither UTF-8 text nor JSON
    bool hang = false;     // never answer; the request is released when the server stops
    bool held = false;     // answer once the path's behaviour is changed or cleared
    bool chunked = false;  // send the answer in chunks, without a length
    bool endless = false;  // answer 200 in chunks that never end, until the client leaves or the server stops
    std::size_t bulkBytes = 0;  // not 0: answer 200 with a JSON array of this many bytes
};

// A small HTTP server on 127.0.0.1 for tests and the demo mode. It binds a free port at
// start, serves from its own threads, and records every request. Routes and behaviours may
// change while it runs. Handlers run on the server's threads.
class LocalServer {
public:
    using Handler = std::function<ServerReply(const RecordedRequest&)>;

    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Binds a free port on 127.0.0.1 and starts serving; false (logged) when that fails.
    bool start();
    // Releases hanging requests and waits for the server's threads. start() may follow.
    void stop();
    bool isRunning() const { return _thread.joinable(); }
    int port() const { return _port; }
    // "http://127.0.0.1:<port>/", a service base address.
    std::string baseUrl() const;
    // The address of pathAndQuery ("/a?b=c") on this server.
    std::string url(const std::string& pathAndQuery) const;

    // Routes answer every method on exactly that path.
    void addText(const std::string& path, std::string text,
                 std::string contentType = "text/plain; charset=utf-8");
    void addBinary(const std::string& path, std::string bytes,
                   std::string contentType = "application/octet-stream");
    // Reads the file at each request (404 while it is missing); type from the extension.
    void addFile(const std::string& path, std::filesystem::path file);
    void addHandler(const std::string& path, Handler handler);
    // Serves the files under folder at prefix + relative path; nothing outside it.
    void addFolder(const std::string& prefix, std::filesystem::path folder);
    void removeRoute(const std::string& path);

    void setBehaviour(const std::string& path, RouteBehaviour behaviour);
    void clearBehaviour(const std::string& path);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    void clearRequests();
    // Waits until at least count requests have arrived; false after timeoutMs without them.
    bool waitForRequests(std::size_t count, int timeoutMs) const;
    // Waits until the server has written at least count answers (to clients still listening
    // or not) since the last clearRequests(); false after timeoutMs without them.
    bool waitForAnswers(std::size_t count, int timeoutMs) const;

private:
    ServerReply answer(const RecordedRequest& request, const RouteBehaviour& behaviour);
    ServerReply route(const RecordedRequest& request);
    void sendEndless(httplib::Response& res);
    bool folderReply(const std::string& path, ServerReply& reply);
    bool waitUnlessStopping(int delayMs);
    bool waitWhileHeld(const std::string& path);

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::map<std::string, Handler> _routes;
    std::map<std::string, std::filesystem::path> _folders;
    std::map<std::string, RouteBehaviour> _behaviours;
    std::vector<RecordedRequest> _requests;
    std::size_t _answered = 0;
    bool _stopping = false;

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
};

}  // namespace tov
