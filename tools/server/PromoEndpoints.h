#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/server/LocalServer.h"

namespace tov {

// The promotion service on a local server, for tests and the demo: "index.php" answers by its
// route in "r" ("getAuth/index", "campaign/viewMoreapps", "campaign/view", and "ok" to every
// "sendData/..." report) from a catalogue file of the studio's games (catalogue.json of the
// promo folder, read once). Each route can be switched to a bad answer.
class PromoEndpoints {
public:
    static constexpr const char* kPath = "/index.php";
    static constexpr const char* kAuthRoute = "getAuth/index";
    static constexpr const char* kMoreAppsRoute = "campaign/viewMoreapps";
    static constexpr const char* kCampaignRoute = "campaign/view";
    static constexpr const char* kImagePrefix = "/images/uploads/";
    // The first authentication answer carries this master id, each later one the next number.
    static constexpr int kFirstMasterId = 700;
    static constexpr int kHugeListSize = 1000;

    enum class Answer {
        Normal,
        Unsuccessful,  // "success": false (authentication)
        ZeroTotal,     // the lists say "total": 0
        MissingGames,  // the lists come without "games"
        Garbage,       // bytes that are not JSON
        HugeList,      // the lists hold kHugeListSize games
        ServerError,   // status 503
    };

    PromoEndpoints(LocalServer& server, const std::filesystem::path& promoFolder);
    PromoEndpoints(const PromoEndpoints&) = delete;
    PromoEndpoints& operator=(const PromoEndpoints&) = delete;

    void setAnswer(const std::string& route, Answer answer);
    // Every answer of the route waits this long on the server's thread first (0: at once).
    void setDelayMs(const std::string& route, int ms);
    void reset();

    std::size_t gameCount() const { return _games.size(); }
    // The image files the catalogue names: every game's icon, then the two strip backgrounds.
    std::vector<std::string> imageFiles() const;
    // Serves bytes as the image file (PNG) at the service's image address.
    void addImage(const std::string& file, std::string bytes);
    // The requests to one route, in order.
    std::vector<RecordedRequest> requests(const std::string& route) const;

private:
    ServerReply answer(const RecordedRequest& request);
    nlohmann::json auth(Answer mode);
    nlohmann::json list(bool moreApps, Answer mode) const;
    nlohmann::json entry(const nlohmann::json& game, bool moreApps) const;

    LocalServer& _server;
    nlohmann::json _catalogue;
    std::vector<nlohmann::json> _games;
    mutable std::mutex _mutex;
    std::map<std::string, Answer> _answers;
    std::map<std::string, int> _delays;
    int _authCount = 0;
};

}  // namespace tov
