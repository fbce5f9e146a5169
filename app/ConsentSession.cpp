#include "app/ConsentSession.h"

#include "platform/core/Scheduler.h"
#include "platform/library/AssetPaths.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentArt.h"
#include "privacy/ConsentServer.h"
#include "privacy/PrivacyPolicy.h"
#include "promo/Path.h"

namespace tov {
namespace {

// A headless run lets every request on its way get its answer before the next frame, so that
// what the run shows does not hang on the machine's load. A server that holds its answers back
// gets about ten seconds in all (this many looks at the sockets); frames then go on without waiting.
constexpr int kSocketWaitMs = 50;
constexpr int kWaitRounds = 200;

// The services' folder: "http://127.0.0.1:8080" means "http://127.0.0.1:8080/". An address
// with a query or a fragment is left as given.
std::string asFolder(const std::string& url) {
    if (url.ends_with('/') || url.find_first_of("?#") != std::string::npos) return url;
    return url + "/";
}

}  // namespace

ConsentSession::ConsentSession(Scheduler& scheduler, const CommandLine& options, bool localServices)
    : _endpoints(_server, ConsentArt::folder()),
      _promo(_server, AssetPaths::gameRoot() / "promo"),
      _http(scheduler),
      _waitRoundsLeft(kWaitRounds) {
    HttpClient::setCurrent(&_http);
    if (!options.serviceUrl.empty()) {
        const std::string base = asFolder(options.serviceUrl);
        if (ConsentServer::setBase(base))
            Path::setBase(base);
        else
            _error = "--service-url " + options.serviceUrl + ": " + ConsentServer::refusal(base);
    } else if (localServices) {
        if (_server.start()) {
            ConsentServer::setBase(_server.baseUrl());
            Path::setBase(_server.baseUrl());
        } else {
            _error = "the local consent server could not start";
        }
    }
}

ConsentSession::~ConsentSession() {
    BootUp::dispose();
    AdId::dispose();
    PrivacyPolicy::dispose();
    HttpClient::setCurrent(nullptr);
    ConsentServer::setBase("");
    Path::setBase("");
}

void ConsentSession::headlessFrame(Scheduler& scheduler) {
    while (_waitRoundsLeft > 0 && _http.answeredCount() < _http.pendingCount()) {
        _http.waitForActivity(kSocketWaitMs);
        --_waitRoundsLeft;
    }
    scheduler.advanceFrames(1);
}

}  // namespace tov
