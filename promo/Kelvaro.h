#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/net/HttpClient.h"
#include "promo/PromoList.h"

namespace tov {

class DeviceExtension;
class DisplayObjectContainer;
class Frame1;
class GameInfo;
class KelvaroBanner;
class MoreGamesApp;
class StorageInstalledGames;

// The client of the maker's cross-promotion service; class-wide state only, never made.
// It authenticates with the game key, learns the device's promotion id, asks for the
// more-games list, reports panel impressions and clicks, and tells the game on DISPACHER
// when the player leaves for the store or the panel closes.
//
// Two gates keep requests apart: authentication (getAuthLoaded: 0 free, -1 sent, 1 handled),
// reopened by a 6-second timer, and the more-games list (moreGameListloaded: -1 waiting,
// 0 may ask, 1 received), reopened by a 1.5-second timer until a list has arrived.
//
// Every query value is percent-encoded. Answers are capped at kMaxAnswerBytes. A refused key,
// an answer that is not JSON, or a list without "games" throws from the answer's callback
// (the HTTP client logs it and goes on); what was set before stays set.
class Kelvaro {
public:
    static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";
    static constexpr const char* EXTERNAL_LOG = "externalLog";
    static constexpr const char* kLogPrefix = "[KELVARO] ";
    static constexpr double kAuthGateMs = 6000;
    static constexpr double kListGateMs = 1500;
    static constexpr int kKeyPriority = 100;
    static constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;

    // What the consent layer says; without a source the device extension's vendor id is used.
    struct Consent {
        bool iba = false;
        std::optional<std::string> advertiserId;
    };
    using ConsentSource = std::function<Consent()>;

    Kelvaro() = delete;

    static EventDispatcher& DISPACHER();

    static void setConsentSource(ConsentSource source);
    static void setDeviceExtension(DeviceExtension* extension);

    static void init(const std::string& key, int bannerVersionA = 2, int bannerAlignA = 0);
    static void initByEvent();
    static void initWithData(const std::string& key, int bannerVersionA = 2, int bannerAlignA = 0);
    // Opens the more-games panel on the container's stage when there is a list to show (from the
    // service or the cache), asking for the list when its gate is open.
    static void showMoreGamesApp(DisplayObjectContainer& container);
    // Shows a promotion banner in parent (the icon area at container x, y, width, height) 100 ms
    // from now, in the layout the service chose; then asks for the next banner data.
    static void show(const std::string& type, double x, double y, double width, double height,
                     DisplayObjectContainer& parent, double container_x, double container_y,
                     double container_width, double container_height, double thumb_size = 0);
    // Closes the panel if open (sending MOREAPPS_DISMISSED) and removes the banner. Returns false.
    static bool hide();
    // A banner thumbnail's image has arrived.
    static void iconLoadedUpdBanner(Frame1& thumb);
    // A banner thumbnail was tapped: BANNER_CLICKED, the click report, the store address.
    static void bannerClicked(const Frame1& thumb);
    // The banner's impression reports: every game of a version-1 banner at once, or one game of
    // the carousel.
    static void sendStripImpressions(const PromoList& shown);
    static void sendCarouselImpression(const PromoList::Game& game);
    // A game of the panel was tapped: MOREAPPS_CLICKED, the store address (StoreLink), the
    // click report.
    static void moreAppsClicked(const GameInfo& record);
    // Asks for the next banner data (each banner showing does); its games wait in dataNextLoaded.
    static void requestCampaign();

    static bool inited();
    static int getAuthLoaded();
    static int moreGameListloaded();
    static const std::optional<std::string>& udid();
    static std::int64_t master_id();
    static bool moreGamesEnable();
    static bool moreGamesOpen();
    static const std::string& moreGamesAppList();
    static const std::optional<PromoList>& moreAppsList();
    static const std::optional<PromoList>& dataNextLoaded();
    static int bannerVersion();
    static int bannerAlign();
    static bool appDeactivatedNow();
    static const std::string& testEventText();
    static const StorageInstalledGames* storageInstalledGames();
    // The panel's model and the banner, made at the start; null before.
    static MoreGamesApp* moreGamesApp();
    static KelvaroBanner* banner();

    // Forgets everything: stops the timers, drops the listeners (end of a run, tests).
    static void dispose();

private:
    struct State;
    static State& state();

    static void debug(const std::string& text);
    static void authenticate();
    static std::optional<std::string> resolveDeviceId(bool& install);
    static std::string deviceIdText();
    static std::string installedList();
    static void send(const std::string& route, const std::string& query,
                     std::function<void(const std::string&)> onAnswer);
    static void track(HttpClient::RequestId id);
    static double bannerImageSize();
    static void onAuth(const std::string& body);
    static void onMoreApps(const std::string& body);
    static void onCampaign(const std::string& body);
    static void requestMoreApps();
    static void takeMoreApps(PromoList list, bool impressions);
    static void closePanel();
    static void listen();
    static void onKey(Event& event);
};

}  // namespace tov
