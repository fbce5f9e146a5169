#include "app/ConsentSession.h"

#include "platform/core/Scheduler.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentArt.h"
#include "privacy/ConsentServer.h"
#include "privacy/PrivacyPolicy.h"

namespace tov {
namespace {

constexpr int kAnswerWaitMs = 20;

}  // namespace

ConsentSession::ConsentSession(Scheduler& scheduler, const CommandLine& options, bool localServices)
    : _endpoints(_server, ConsentArt::folder()), _http(scheduler) {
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
    if (_http.pendingCount() > 0) _http.waitForActivity(kAnswerWaitMs);
    scheduler.advanceFrames(1);
}

}  // namespace tov
