#pragma once
#include <string>

#include "app/CommandLine.h"
#include "platform/net/HttpClient.h"
#include "tools/server/ConsentEndpoints.h"
#include "tools/server/LocalServer.h"
#include "tools/server/PromoEndpoints.h"

namespace tov {

class Scheduler;

// What the consent flow needs for one run: the HTTP client and the consent server. The server
// is --service-url when given; otherwise the local server on 127.0.0.1 with the sample popup
// script, our privacy page and the promotion endpoints when the run asks for local services,
// else the build's consent host. The promotion service follows the same choice (else the
// build's promotion address). The consent objects made during the run are disposed of before the client goes.
class ConsentSession {
public:
    ConsentSession(Scheduler& scheduler, const CommandLine& options, bool localServices);
    ~ConsentSession();
    ConsentSession(const ConsentSession&) = delete;
    ConsentSession& operator=(const ConsentSession&) = delete;

    // Why the consent server could not be set (the exit code 2 goes with it); empty when it is.
    const std::string& error() const { return _error; }
    // One frame of a headless run, once the answers on their way are in (see kWaitRounds).
    void headlessFrame(Scheduler& scheduler);

private:
    LocalServer _server;
    ConsentEndpoints _endpoints;
    PromoEndpoints _promo;
    HttpClient _http;
    std::string _error;
    int _waitRoundsLeft;  // looks at the sockets a headless run may still wait
};

}  // namespace tov
