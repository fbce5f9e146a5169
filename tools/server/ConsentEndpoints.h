#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/server/LocalServer.h"

namespace tov {

// The consent server's three addresses on a local server, for tests and the demo:
// - "consent.php": with an application_id in the query it answers the popup script (by default
//   the file sample-popups.txt of the consent folder, read at each request); any other request
//   is a report of the consent values, recorded and answered "ok";
// - "privacy.mobile.html": our privacy page (privacy.mobile.html of the consent folder);
// - "cookie.privacy.php": the EU-zone answer, a JSON object.
class ConsentEndpoints {
public:
    static constexpr const char* kScriptPath = "/consent.php";
    static constexpr const char* kPagePath = "/privacy.mobile.html";
    static constexpr const char* kEuZonePath = "/cookie.privacy.php";

    // Installs the routes on server; consentFolder holds the sample files.
    ConsentEndpoints(LocalServer& server, std::filesystem::path consentFolder);
    ConsentEndpoints(const ConsentEndpoints&) = delete;
    ConsentEndpoints& operator=(const ConsentEndpoints&) = delete;

    // Answers this script instead of the sample file (nullopt: the file again).
    void setScript(std::optional<std::string> script);
    // Script requests are answered with this status and a short text (0: the script again).
    void setScriptStatus(int status);
    // Answers this page instead of the sample file (nullopt: the file again).
    void setPage(std::optional<std::string> page);
    void setEuZone(std::string json);

    // The reports of consent values received so far, in order.
    std::vector<RecordedRequest> callbacks() const;
    std::vector<RecordedRequest> scriptRequests() const;

    static std::string defaultEuZone();

private:
    ServerReply consent(const RecordedRequest& request);
    ServerReply page();
    ServerReply euZone();

    LocalServer& _server;
    std::filesystem::path _folder;
    mutable std::mutex _mutex;
    std::optional<std::string> _script;
    int _scriptStatus = 0;
    std::optional<std::string> _page;
    std::string _euZone;
};

}  // namespace tov
