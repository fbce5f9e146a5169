/*
 * Asks the server about the EU zone and shows the bottom bar if the answer calls for it. request
 * remembers the root weakly along with its current frame; the answer arrives later, so onAnswer
 * checks the agreement, the owner's settings and the root again before it shows anything.
 */
#include "privacy/EuZoneNotice.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/MovieClip.h"
#include "privacy/ConsentServer.h"
#include "privacy/PrivacyBottomBar.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/PrivacyText.h"

namespace tov {
namespace {

// A missing key or a value of another type gives an empty text, since get would throw on a wrong
// type.
std::string jsonText(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts true, a non-zero number, "true" and "1"; any other text, such as "yes", counts as no.
bool jsonYes(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) return it->get<std::string>() == "true" || it->get<std::string>() == "1";
    return false;
}

}  // namespace

EuZoneNotice::EuZoneNotice(const PrivacyPolicy& owner)
    : _owner(owner), _bar(std::make_shared<PrivacyBottomBar>()) {}

void EuZoneNotice::request(const std::shared_ptr<DisplayObjectContainer>& root, int barHeight) {
    _root = root;
    auto clip = std::dynamic_pointer_cast<MovieClip>(root);
    _rootFrame = clip ? std::optional<int>(clip->currentFrame()) : std::nullopt;
    if (barHeight != 0) _barHeight = barHeight;
    _request.send(ConsentServer::euZoneUrl(), kMaxBytes, [this](const HttpResponse& r) { onAnswer(r); });
}

// A clip that no longer exists counts as moved on; a root that was no movie clip never does.
bool EuZoneNotice::rootMovedOn() const {
    if (!_rootFrame) return false;
    auto root = std::dynamic_pointer_cast<MovieClip>(_root.lock());
    return !root || root->currentFrame() != *_rootFrame;
}

void EuZoneNotice::onAnswer(const HttpResponse& response) {
    if (!response.ok()) {
        Log::write("[PrivacyPolicy] EUzone request failed: " + response.message);
        return;
    }
    if (PrivacyText::isAgreed() && _owner.DEBUG == 0) return;
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends in the log line below.
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object()) {
        Log::write("[PrivacyPolicy] EUzone answer is no JSON object");
        return;
    }
    // A non-zero DEBUG overrides a "no" and an earlier agreement, but not an empty object.
    if (answer.empty() || (!jsonYes(answer, "ans") && _owner.DEBUG == 0)) return;
    auto root = _root.lock();
    if (!_owner.show_EUbar || !root) return;
    std::string okay = jsonText(answer, "okay_button_msg");
    _bar->show(*root, _barHeight, jsonText(answer, "text_msg"), jsonText(answer, "learn_more_msg"),
               jsonText(answer, "learn_more_link"), okay.empty() ? "Okay" : okay);
}

void EuZoneNotice::hide() {
    if (_bar->parent()) _bar->parent()->removeChild(_bar.get());
}

}  // namespace tov
