#include "app/ConsentSession.h"

#include "platform/core/Scheduler.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentArt.h"
#include "privacy/ConsentServer.h"
#include "privacy/PrivacyPolicy.h"

namespace tov {
namespace {

// A headless run lets every request on its way get its answer before the next frame, so that
// what the run shows does not hang on the machine's load. A server that holds its answers back
// gets about ten seconds in all (this many looks at the sockets); frames then go on without waiting.
constexpr int kSocketWaitMs = 50;
constexpr int kWaitRounds = 200;

}  // namespace

ConsentSession::ConsentSession(Scheduler& scheduler, const CommandLine& options, bool localServices)
    : _endpoints(_server, ConsentArt::folder()), _http(scheduler), _waitRoundsLeft(kWaitRounds) {
    HttpClient::setCurrent(&_http);
    if (!options.serviceUrl.empty()) {
        if (!ConsentServer::setBase(options.serviceUrl))
            _error = "the consent server must be https, or http on this machine";
    } else if (localServices) {
        if (_server.start())
            ConsentServer::setBase(_server.baseUrl());
        else
            _error = "the local consent server could not start";
    }
}

ConsentSession::~ConsentSession() {
    BootUp::dispose();
    AdId::dispose();
    PrivacyPolicy::dispose();
    HttpClient::setCurrent(nullptr);
    ConsentServer::setBase("");
}

void ConsentSession::headlessFrame(Scheduler& scheduler) {
    while (_waitRoundsLeft > 0 && _http.answeredCount() < _http.pendingCount()) {
        _http.waitForActivity(kSocketWaitMs);
        --_waitRoundsLeft;
    }
    scheduler.advanceFrames(1);
}

}  // namespace tov
