/*
 * Plays the promotion service on a LocalServer through one handler for "/index.php", which picks
 * its reply by the query value "r". The constructor loads the catalogue and copies its games;
 * neither changes afterwards, so request threads read them without a lock. setAnswer() and
 * setDelayMs() switch single routes, and _mutex guards those tables and the authentication
 * counter. answer() reads the switches, waits, and returns either a fixed reply or JSON from
 * auth() and list(), which both build their games with entry().
 */
#include "tools/server/PromoEndpoints.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace tov {

namespace {
constexpr const char* kGarbage = "\xff\xfe<not json>\x01";

nlohmann::json readCatalogue(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions off, a missing or broken file gives a discarded value, which is no object,
    // so the service starts with an empty catalogue.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() ? doc : nlohmann::json::object();
}
}  // namespace

PromoEndpoints::PromoEndpoints(LocalServer& server, const std::filesystem::path& promoFolder)
    : _server(server), _catalogue(readCatalogue(promoFolder / "catalogue.json")) {
    if (auto games = _catalogue.find("games"); games != _catalogue.end() && games->is_array())
        _games.assign(games->begin(), games->end());
    // Registered last, since requests may arrive from here on. The handler keeps this, so the
    // object must live as long as the server can call it.
    _server.addHandler(kPath, [this](const RecordedRequest& request) { return answer(request); });
}

std::vector<std::string> PromoEndpoints::imageFiles() const {
    std::vector<std::string> files;
    // Games without an icon are skipped; an icon shared by two games is listed twice.
    for (const auto& game : _games)
        if (auto icon = game.value("icon", ""); !icon.empty()) files.push_back(icon);
    for (const char* field : {"image_h", "image_v"})
        if (auto image = _catalogue.value(field, ""); !image.empty()) files.push_back(image);
    return files;
}

void PromoEndpoints::addImage(const std::string& file, std::string bytes) {
    // The same prefix and name form the "icon_url" in entry(), so that address leads to these
    // bytes.
    _server.addBinary(kImagePrefix + file, std::move(bytes), "image/png");
}

void PromoEndpoints::setAnswer(const std::string& route, Answer answer) {
    std::lock_guard lock(_mutex);
    _answers[route] = answer;
}

void PromoEndpoints::setDelayMs(const std::string& route, int ms) {
    std::lock_guard lock(_mutex);
    _delays[route] = ms;
}

// The next authentication gets id 700 again. The server's request log and images stay.
void PromoEndpoints::reset() {
    std::lock_guard lock(_mutex);
    _answers.clear();
    _delays.clear();
    _authCount = 0;
}

std::vector<RecordedRequest> PromoEndpoints::requests(const std::string& route) const {
    std::vector<RecordedRequest> out;
    // requestsTo() returns a copy, so its elements can be moved out.
    for (auto& request : _server.requestsTo(kPath))
        if (request.queryValue("r") == route) out.push_back(std::move(request));
    return out;
}

ServerReply PromoEndpoints::answer(const RecordedRequest& request) {
    const std::string route = request.queryValue("r");
    Answer mode = Answer::Normal;
    int delayMs = 0;
    {
        // Both switches are copied before the sleep, so a slow route blocks neither setAnswer()
        // nor other requests.
        std::lock_guard lock(_mutex);
        if (auto it = _answers.find(route); it != _answers.end()) mode = it->second;
        if (auto it = _delays.find(route); it != _delays.end()) delayMs = it->second;
    }
    // This sleep does not see the server stopping; LocalServer::stop() waits for it to run out.
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    // Checked before the route, so these two modes also work for "sendData/..." and unknown
    // routes.
    if (mode == Answer::ServerError) return {.status = 503, .body = "unavailable"};
    if (mode == Answer::Garbage) return {.body = kGarbage, .contentType = "application/octet-stream"};
    nlohmann::json body;
    if (route == kAuthRoute)
        body = auth(mode);
    else if (route == kMoreAppsRoute || route == kCampaignRoute)
        body = list(route == kMoreAppsRoute, mode);
    else if (route.rfind("sendData/", 0) == 0)
        return {.body = "ok"};
    else
        return {.status = 404, .body = "unknown route"};
    return {.body = body.dump(), .contentType = "application/json"};
}

nlohmann::json PromoEndpoints::auth(Answer mode) {
    int masterId;
    {
        std::lock_guard lock(_mutex);
        // The first call gives 700, the next 701. Requests answered with ServerError or Garbage
        // never get here and use no number.
        masterId = kFirstMasterId + _authCount++;
    }
    // The lists are filled even when "success" is false, and the mode is passed on, so ZeroTotal
    // or MissingGames affects both.
    nlohmann::json body = {{"success", mode != Answer::Unsuccessful},
                           {"master_id", masterId},
                           {"banners", list(false, mode)},
                           {"moreapps", list(true, mode)}};
    for (const char* field : {"banner_version", "banner_align", "image_h", "image_v"})
        if (auto it = _catalogue.find(field); it != _catalogue.end()) body[field] = *it;
    return body;
}

nlohmann::json PromoEndpoints::list(bool moreApps, Answer mode) const {
    nlohmann::json games = nlohmann::json::array();
    // The more-apps list takes every game, the banner list only those with "banner": true.
    for (const auto& game : _games)
        if (moreApps || game.value("banner", false)) games.push_back(entry(game, moreApps));
    // Three games get 997 copies of the first one, banner or not. An empty catalogue stays empty,
    // as there is nothing to copy.
    if (mode == Answer::HugeList && !_games.empty())
        while (games.size() < static_cast<std::size_t>(kHugeListSize))
            games.push_back(entry(_games.front(), moreApps));
    // The size is read before the games are moved away below. ZeroTotal still sends the games.
    nlohmann::json body = {{"total", mode == Answer::ZeroTotal ? 0 : static_cast<int>(games.size())}};
    if (mode != Answer::MissingGames) body["games"] = std::move(games);
    return body;
}

// The two lists name their fields differently, and only more-apps carries a full icon address. A
// missing field takes its default, but one of the wrong type throws, which LocalServer turns into
// a 500.
nlohmann::json PromoEndpoints::entry(const nlohmann::json& game, bool moreApps) const {
    const std::string icon = game.value("icon", "");
    if (moreApps)
        return {{"campaign_id", game.value("campaign_id", 0)},
                {"id_game", game.value("id_game", 0)},
                {"title", game.value("title", "")},
                {"icon_url", _server.url(kImagePrefix + icon)},
                {"icon_last_update", game.value("icon_last_update", "")},
                {"market_url", game.value("market_url", "")},
                {"priority", game.value("priority", 0)},
                {"featured", game.value("featured", 0)}};
    return {{"campaign_id", game.value("campaign_id", 0)},
            {"game_id", game.value("id_game", 0)},
            {"icon", icon},
            {"market_url", game.value("market_url", "")},
            {"name", game.value("title", "")}};
}

}  // namespace tov
