#pragma once
#include <string>
#include <string_view>

#include "privacy/PopupValueTable.h"

namespace tov {

// Where the consent controller's requests go, and their addresses. The host is the build
// setting TOV_CONSENT_HOST, reached over HTTPS. Tests and the demo point the controller at
// the local server instead; plain http is accepted only for a loopback host, so that consent
// answers never cross a network in the clear.
class ConsentServer {
public:
    // "https://<build host>/" unless another base was set.
    static const std::string& base();
    // A base ending in "/"; false (logged, nothing changed) for anything but an https address
    // or an http address on 127.0.0.1, ::1 or localhost. An empty text goes back to the build host.
    static bool setBase(std::string_view url);
    static bool isAcceptedBase(std::string_view url) { return refusal(url).empty(); }
    // Why a base is refused, for the person who gave it; empty for an accepted one.
    static std::string refusal(std::string_view url);

    // "consent.php?&application_id=<id>&os=<code>", values percent-encoded.
    static std::string scriptUrl(std::string_view applicationId, std::string_view os);
    // "consent.php?name=value&..." for every entry but int_from_menu, values in their text form
    // and percent-encoded; without entries, "consent.php".
    static std::string callbackUrl(const PopupValueTable& table);
    static std::string privacyPageUrl();
    static std::string euZoneUrl();

    static constexpr std::string_view kNeverSent = "int_from_menu";
};

}  // namespace tov
