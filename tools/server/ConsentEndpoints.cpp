/*
 * Answers the consent script, the privacy page and the EU-zone JSON on a local server, from values
 * set at run time or, for the first two, from sample files. Setters and handlers share those
 * values under one mutex, so an answer can be changed while the server is running. Received
 * requests are not stored here: they are picked out of the server's own record when asked for.
 */
#include "tools/server/ConsentEndpoints.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tov {
namespace {

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only a missing body becomes 404; an empty one is still a 200 answer.
ServerReply text(std::optional<std::string> body, const char* contentType) {
    if (!body) return {404, "not found"};
    return {200, std::move(*body), contentType};
}

// Script requests and reports share one path, and the presence of this key alone tells them apart,
// whatever its value.
bool isScriptRequest(const RecordedRequest& request) {
    return request.query.count("application_id") != 0;
}

}  // namespace

// The handlers hold a pointer to this object, so it must stay alive as long as the server may call
// them.
ConsentEndpoints::ConsentEndpoints(LocalServer& server, std::filesystem::path consentFolder)
    : _server(server), _folder(std::move(consentFolder)), _euZone(defaultEuZone()) {
    _server.addHandler(kScriptPath, [this](const RecordedRequest& r) { return consent(r); });
    _server.addHandler(kPagePath, [this](const RecordedRequest&) { return page(); });
    _server.addHandler(kEuZonePath, [this](const RecordedRequest&) { return euZone(); });
}

std::string ConsentEndpoints::defaultEuZone() {
    return nlohmann::json{{"ans", true},
                          {"text_msg", "We use cookies and similar data to run this game and to show ads."},
                          {"learn_more_msg", "Learn More"},
                          {"learn_more_link", ""},
                          {"okay_button_msg", "Okay"}}
        .dump();
}

void ConsentEndpoints::setScript(std::optional<std::string> script) {
    std::lock_guard lock(_mutex);
    _script = std::move(script);
}

void ConsentEndpoints::setScriptStatus(int status) {
    std::lock_guard lock(_mutex);
    _scriptStatus = status;
}

void ConsentEndpoints::setPage(std::optional<std::string> page) {
    std::lock_guard lock(_mutex);
    _page = std::move(page);
}

void ConsentEndpoints::setEuZone(std::string json) {
    std::lock_guard lock(_mutex);
    _euZone = std::move(json);
}

ServerReply ConsentEndpoints::consent(const RecordedRequest& request) {
    // Reports are answered before the status is looked at: after setScriptStatus(503) a script
    // request gets 503, but a report still gets 200.
    if (!isScriptRequest(request)) return {200, "ok"};
    std::optional<std::string> script;
    {
        // The lock covers only the copy, so reading the sample file below does not hold up the
        // setters.
        std::lock_guard lock(_mutex);
        if (_scriptStatus) return {_scriptStatus, "unavailable"};
        script = _script;
    }
    return text(script ? script : readFile(_folder / "sample-popups.txt"), "text/plain; charset=utf-8");
}

ServerReply ConsentEndpoints::page() {
    std::optional<std::string> page;
    {
        std::lock_guard lock(_mutex);
        page = _page;
    }
    return text(page ? page : readFile(_folder / "privacy.mobile.html"), "text/html; charset=utf-8");
}

ServerReply ConsentEndpoints::euZone() {
    // The reply takes its copy of the JSON before the lock is released.
    std::lock_guard lock(_mutex);
    return {200, _euZone, "application/json"};
}

// Together with scriptRequests this splits the requests to the script path in two, so each one
// appears in exactly one of the lists.
std::vector<RecordedRequest> ConsentEndpoints::callbacks() const {
    std::vector<RecordedRequest> out;
    for (auto& r : _server.requestsTo(kScriptPath))
        if (!isScriptRequest(r)) out.push_back(std::move(r));
    return out;
}

std::vector<RecordedRequest> ConsentEndpoints::scriptRequests() const {
    std::vector<RecordedRequest> out;
    for (auto& r : _server.requestsTo(kScriptPath))
        if (isScriptRequest(r)) out.push_back(std::move(r));
    return out;
}

}  // namespace tov
