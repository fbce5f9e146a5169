/*
 * Judges one redirect hop: both addresses are split by libcurl's URL parser, then the target's
 * scheme and host are checked in turn until a reason to refuse is found.
 */
#include "platform/net/RedirectRule.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <memory>

namespace tov {
namespace {

struct Address {
    std::string scheme;  // lower-case
    std::string host;
};

std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return {};
    std::string value(text);
    curl_free(text);
    return value;
}

// The scheme and host of an absolute address; both empty when it is not one.
Address parse(std::string_view text) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    // curl needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return {};
    return {part(url.get(), CURLUPART_SCHEME), part(url.get(), CURLUPART_HOST)};
}

}  // namespace

bool RedirectRule::isLoopbackHost(std::string_view host) {
    const std::string name(host);
    if (strcasecmp(name.c_str(), "localhost") == 0 || name == "[::1]" || name == "::1") return true;
    in_addr v4{};
    return inet_pton(AF_INET, name.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

std::string RedirectRule::refusal(std::string_view from, std::string_view to) {
    const Address target = parse(to);
    if (target.scheme != "http" && target.scheme != "https") return "not an http or https address";
    if (target.host.empty()) return "no host";
    if (target.scheme == "https") return {};
    // A `from` that does not parse has an empty scheme, so it too may not lead to plain http.
    if (parse(from).scheme != "http") return "from https to plain http";
    if (!isLoopbackHost(target.host)) return "plain http to a host other than this machine";
    return {};
}

}  // namespace tov
