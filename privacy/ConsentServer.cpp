/*
 * Holds the consent server's base address and builds the request addresses from it. The base
 * starts as the build's own host and can be replaced through setBase(), which takes only accepted
 * addresses. The address builders read it at each call, so a change affects later addresses only.
 */
#include "privacy/ConsentServer.h"

#include "platform/core/Log.h"
#include "platform/net/QueryString.h"
#include "tov/BuildConfig.h"

namespace tov {
namespace {

std::string buildBase() {
    return "https://" + std::string(build::kConsentHost) + "/";
}

std::string& slot() {
    // Built on first use, so callers do not depend on the order in which static objects are
    // initialised.
    static std::string base = buildBase();
    return base;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The host of an address after its scheme, without port or path ("[::1]" keeps its brackets).
std::string_view hostOf(std::string_view rest) {
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // With a user part the text before the colon is not the host: "localhost:80@other" would read
    // as localhost. The empty result makes refusal() turn it down.
    if (authority.find('@') != std::string_view::npos) return {};
    // "[::1]:8080" gives "[::1]". Without a closing bracket, npos + 1 wraps to 0 and the host is
    // empty, which is refused.
    if (startsWith(authority, "[")) return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

}  // namespace

const std::string& ConsentServer::base() {
    return slot();
}

std::string ConsentServer::refusal(std::string_view url) {
    const bool https = startsWith(url, "https://");
    if (!https && !startsWith(url, "http://")) return "not an https or http address";
    // 8 and 7 are the lengths of the two scheme prefixes.
    const std::string_view host = hostOf(url.substr(https ? 8 : 7));
    if (host.empty()) return "no host name, or a user name before it";
    if (!https && host != "127.0.0.1" && host != "localhost" && host != "[::1]")
        return "plain http only reaches this machine (127.0.0.1, ::1 or localhost): use https";
    // The builders below append file names directly to the base, so the slash has to be there
    // already.
    if (url.back() != '/') return "the address must end in \"/\"";
    return {};
}

bool ConsentServer::setBase(std::string_view url) {
    // An empty address restores the build's own; a refused one leaves the current base in place.
    if (url.empty()) {
        slot() = buildBase();
        return true;
    }
    if (!isAcceptedBase(url)) {
        Log::write("[PrivacyPolicy] refused consent server address (https, or http on this machine only)");
        return false;
    }
    slot() = std::string(url);
    return true;
}

std::string ConsentServer::scriptUrl(std::string_view applicationId, std::string_view os) {
    return base() + "consent.php?&application_id=" + QueryString::encode(applicationId) +
           "&os=" + QueryString::encode(os);
}

std::string ConsentServer::callbackUrl(const PopupValueTable& table) {
    QueryString query;
    for (const auto& [name, value] : table.entries()) {
        // The name kNeverSent stays out of the report. If no other entry remains, the address
        // carries no "?".
        if (name != kNeverSent) query.add(name, value.textForm());
    }
    return base() + "consent.php" + (query.empty() ? "" : "?" + query.str());
}

std::string ConsentServer::privacyPageUrl() {
    return base() + "privacy.mobile.html";
}

std::string ConsentServer::euZoneUrl() {
    return base() + "cookie.privacy.php";
}

}  // namespace tov
