/*
 * Runs the promotion client: it authenticates with the service, feeds the answer to the banner and
 * the more-games panel, and reports impressions and clicks. All of it works on one shared State,
 * which initWithData() fills and dispose() resets. Requests go out through send() or a tracked
 * post, and their answers come back later to handlers such as onAuth() and onCampaign(). Two timer
 * gates hold back repeated requests, one for authentication and one for the more-games list.
 */
#include "promo/Kelvaro.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/core/KeyboardEvent.h"
#include "platform/core/Log.h"
#include "platform/core/NativeApplication.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/device/DeviceExtension.h"
#include "platform/device/StoreLink.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryString.h"
#include "promo/Data.h"
#include "promo/Frame1.h"
#include "promo/KelvaroBanner.h"
#include "promo/KelvaroExtension.h"
#include "promo/MoreGamesApp.h"
#include "promo/Path.h"
#include "promo/StorageInstalledGames.h"

namespace tov {

namespace {
constexpr const char* kUdidName = "UDID";
constexpr const char* kNone = "null";

// Null when asking for the current client throws. send() and listen() check for that, so the panel
// and banner can still work with what they already hold.
HttpClient* installedHttp() {
    try {
        return &HttpClient::current();
    } catch (const std::exception&) {
        return nullptr;
    }
}
}  // namespace

struct Kelvaro::State {
    std::string initKey;
    int initVersion = 2;
    int initAlign = 0;
    bool inited = false;
    std::string key;
    // 0 lets authenticate() ask, -1 means a request is out, 1 means an answer has come. The timer
    // puts it back to 0 in either case, so a later network event can ask again.
    int getAuthLoaded = 0;
    std::unique_ptr<Timer> getAuthLoadTimer;
    // Same values as getAuthLoaded, but here the timer leaves a 1 alone: once a list has come,
    // showMoreGamesApp() asks for no other.
    int moreGameListloaded = -1;
    std::unique_ptr<Timer> moreGameListloadTimer;
    std::optional<std::string> udid;
    std::int64_t master_id = 0;
    bool moreGamesEnable = false;
    // The campaign list text reported when the panel opens; empty until an answer has brought
    // games.
    std::string moreGamesAppList;
    std::optional<PromoList> moreApps;
    std::unique_ptr<KelvaroBanner> banner;
    // Set by show() and read by bannerImageSize(), so it is 0 until a banner has been asked for.
    double thumbSize = 0;
    std::unique_ptr<StorageInstalledGames> storageInstalledGames;
    std::unique_ptr<MoreGamesApp> moreGamesApp;
    bool appDeactivatedNow = false;
    int bannerVersion = 2;
    int bannerAlign = 0;
    std::string testEventText;
    ConsentSource consent;
    // Not owned: the object behind it must live until dispose() or until another one is set.
    DeviceExtension* extension = nullptr;
    HttpClient* http = nullptr;
    int networkListener = 0;
    std::set<HttpClient::RequestId> pending;  // cancelled by dispose, so no answer reaches a later run
    std::vector<std::pair<std::string, EventDispatcher::ListenerId>> appListeners;
};

Kelvaro::State& Kelvaro::state() {
    // Built on first use and later only assigned to, never destroyed by dispose(), so a reference
    // to it held across a call stays valid. What its members point to does not.
    static State s;
    return s;
}

EventDispatcher& Kelvaro::DISPACHER() {
    static EventDispatcher dispatcher;
    return dispatcher;
}

void Kelvaro::setConsentSource(ConsentSource source) {
    state().consent = std::move(source);
}
void Kelvaro::setDeviceExtension(DeviceExtension* extension) {
    state().extension = extension;
}

void Kelvaro::debug(const std::string& text) {
    Log::write(kLogPrefix + text);
    // Stored before the event goes out, so that a listener can read the text through
    // testEventText().
    state().testEventText = text;
    DISPACHER().dispatchEvent(EXTERNAL_LOG);
}

// Only remembers the values; nothing starts until initByEvent() passes them on.
void Kelvaro::init(const std::string& key, int bannerVersionA, int bannerAlignA) {
    auto& s = state();
    s.initKey = key;
    s.initVersion = bannerVersionA;
    s.initAlign = bannerAlignA;
}

void Kelvaro::initByEvent() {
    if (!state().inited) initWithData(state().initKey, state().initVersion, state().initAlign);
}

void Kelvaro::initWithData(const std::string& key, int bannerVersionA, int bannerAlignA) {
    auto& s = state();
    s.bannerVersion = bannerVersionA;
    s.bannerAlign = bannerAlignA;
    s.key = key;
    if (s.inited) return;  // a second start changes only the values above
    s.inited = true;
    // Made before the request goes out, as are the banner and both timers, because authenticate()
    // and the answer handlers use them without checking.
    s.moreGamesApp = std::make_unique<MoreGamesApp>(key, moreAppsClicked,
                                                    [] { DISPACHER().dispatchEvent(MOREAPPS_DISMISSED); });
    // The panel can be opened before the service answers if it already has games; onAuth() then
    // decides anew.
    s.moreGamesEnable = s.moreGamesApp->hasGames();
    s.banner = std::make_unique<KelvaroBanner>();
    s.moreGameListloadTimer = std::make_unique<Timer>(kListGateMs);
    s.moreGameListloadTimer->addEventListener(TimerEvent::TIMER, [](Event&) {
        state().moreGameListloadTimer->stop();
        if (state().moreGameListloaded != 1) state().moreGameListloaded = 0;
    });
    s.getAuthLoadTimer = std::make_unique<Timer>(kAuthGateMs);
    s.getAuthLoadTimer->addEventListener(TimerEvent::TIMER, [](Event&) {
        state().getAuthLoadTimer->reset();
        state().getAuthLoaded = 0;
    });
    s.http = installedHttp();
    // Needs http, the key and the gate timer set above. The answer cannot arrive inside this call,
    // so the list gate set below does not overwrite an answer's 1.
    authenticate();
    listen();
    try {
        KelvaroExtension::init();
    } catch (const std::exception&) {
        // Without the native extension nothing else changes (the quiet log keeps nothing).
    }
    // Closed at first because the authentication answer normally brings the list too; if none has
    // come when the timer fires, showMoreGamesApp() may ask for it separately.
    s.moreGameListloaded = -1;
    s.moreGameListloadTimer->start();
}

void Kelvaro::listen() {
    auto& s = state();
    if (s.http)  // without a client there is no network notification to follow
        s.networkListener = s.http->addNetworkListener([] {
            // Passes through the gate in authenticate(), so a burst of network changes sends one
            // request at most until the timer fires.
            if (!state().key.empty()) authenticate();
            debug("[NTWORK EVENT]:");
        });
    auto& app = NativeApplication::instance();
    auto add = [&](const char* type, EventDispatcher::Listener fn) {
        // The type is kept with the id because dispose() needs both to remove the listener.
        s.appListeners.emplace_back(type, app.addEventListener(type, std::move(fn), false, kKeyPriority));
    };
    add(Event::DEACTIVATE, [](Event&) { state().appDeactivatedNow = true; });
    add(Event::ACTIVATE, [](Event&) { state().appDeactivatedNow = false; });
    add(KeyboardEvent::KEY_DOWN, onKey);
}

void Kelvaro::onKey(Event& event) {
    auto* key = event.as<KeyboardEvent>();
    if (!key) return;
    const bool back = key->keyCode() == Keyboard::BACK;
    if (!back && key->keyCode() != Keyboard::MENU) return;
    // The default action of the back key is stopped even when no panel is open; the menu key is
    // left alone unless it closes the panel.
    if (back) event.preventDefault();
    if (!moreGamesOpen()) return;
    closePanel();
    // The key has been used up by closing the panel, so listeners after this one do not act on it
    // as well.
    event.stopImmediatePropagation();
}

std::optional<std::string> Kelvaro::resolveDeviceId(bool& install) {
    auto& s = state();
    std::optional<std::string> id = Data::load(kUdidName);
    // True whenever no id text is stored. That covers the first run and also a stored none, such
    // as after consent was refused.
    install = !id;
    if (install) {
        // A consent source takes the place of the device extension entirely: when one is set, the
        // extension is not asked even if consent is refused.
        if (s.consent) {
            const Consent consent = s.consent();
            if (consent.iba) id = consent.advertiserId;
        } else if (s.extension) {
            try {
                id = s.extension->deviceUniqueId(DeviceExtension::kVendorIdType);
            } catch (const std::exception& e) {
                debug(std::string("device id unavailable: ") + e.what());
            }
        }
        Data::save(kUdidName, id);
    }
    // Consent is checked on every call, not just at install, so a stored id does not outlast a
    // refusal. For example, with "A" stored and iba now false, none is saved and returned; with a
    // changed advertiser id the new one replaces "A".
    if (s.consent) {
        const Consent consent = s.consent();
        auto now = consent.iba ? consent.advertiserId : std::nullopt;
        if (now != id) Data::save(kUdidName, now);
        id = now;
    }
    return id;
}

std::string Kelvaro::deviceIdText() {
    return state().udid.value_or(kNone);
}

std::string Kelvaro::installedList() {
    // The text "null" stands for an unknown list: without a device id, or before the storage has
    // been made.
    auto& s = state();
    return s.udid && s.storageInstalledGames ? s.storageInstalledGames->istalledGames() : kNone;
}

void Kelvaro::send(const std::string& route, const std::string& query,
                   std::function<void(const std::string&)> onAnswer) {
    auto& s = state();
    // Without a client the request is dropped silently and onAnswer is never called.
    if (!s.http) return;
    // Callbacks never run inside get, so the id is known before the answer comes.
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = s.http->get(Path::url() + route + "&" + query,
                      [id, onAnswer = std::move(onAnswer)](const HttpResponse& r) {
                          // Taken out before onAnswer runs, so a handler that throws does not
                          // leave a finished request in the set.
                          state().pending.erase(*id);
                          if (!r.ok())
                              return;  // the client has logged the failure; the gate reopens on its timer
                          if (onAnswer) onAnswer(r.body);
                      },
                      {.maxBytes = kMaxAnswerBytes});
    track(*id);
}

void Kelvaro::track(HttpClient::RequestId id) {
    state().pending.insert(id);
}

void Kelvaro::authenticate() {
    auto& s = state();
    // Any value but 0 means a request is out or was answered since the timer last fired.
    if (s.getAuthLoaded != 0) return;
    s.getAuthLoaded = -1;
    // Started before sending, so the gate opens again even if the request fails or there is no
    // client.
    s.getAuthLoadTimer->start();
    bool install = false;
    s.udid = resolveDeviceId(install);
    send("getAuth/index",
         QueryString()
             .add("key", s.key)
             .add("install", install ? "true" : "false")
             .add("udid", deviceIdText())
             .add("instantiate", "true")
             .add("installed_games", installedList())
             .str(),
         onAuth);
    // Comes after the request has been built, so the first one in a run reports its installed
    // games as "null"; later ones can use the storage.
    if (s.udid && !s.storageInstalledGames)
        s.storageInstalledGames = std::make_unique<StorageInstalledGames>(s.key);
}

void Kelvaro::onAuth(const std::string& body) {
    auto& s = state();
    // Drops a second answer that arrives before the timer has reopened the gate.
    if (s.getAuthLoaded == 1) return;
    // Set before parsing, so a malformed or refused answer also counts as answered until the timer
    // fires.
    s.getAuthLoaded = 1;
    debug(" [++++++++ANSWER  FROM  SERVER]:getAuth: ");
    const auto answer = nlohmann::json::parse(body);
    if (!answer.is_object()) throw std::runtime_error("Kelvaro.getAuth: the answer is not an object");
    // Read before the success check, so the id is kept even from an answer that is then refused.
    if (auto id = answer.find("master_id"); id != answer.end())
        if (auto n = PromoList::wholeNumber(*id)) s.master_id = *n;
    auto success = answer.find("success");
    if (success == answer.end() || !success->is_boolean() || !success->get<bool>())
        throw std::runtime_error("Cant't load the Kelvaro API. Put a correct game key.");
    s.banner->setBackgrounds(answer);
    if (auto banners = answer.find("banners"); banners != answer.end())
        if (auto list = PromoList::parse(*banners, PromoList::Kind::Campaigns))
            s.banner->setNext(std::move(*list), bannerImageSize());
    // The more-games gate closes even if the answer has no list, as the service has then said
    // there is none to show.
    s.moreGameListloaded = 1;
    auto moreapps = answer.find("moreapps");
    auto list =
        moreapps != answer.end() ? PromoList::parse(*moreapps, PromoList::Kind::MoreApps) : std::nullopt;
    // A missing list and an empty one both turn the panel off, and hide() then closes the banner
    // along with it.
    s.moreGamesEnable = list && list->total > 0;
    if (!s.moreGamesEnable) hide();  // the impression list keeps its last value
    if (list) takeMoreApps(std::move(*list), s.moreGamesEnable);
    for (auto [field, target] :
         {std::pair{"banner_version", &s.bannerVersion}, {"banner_align", &s.bannerAlign}}) {
        auto it = answer.find(field);
        // A 0, a missing field or a non-integer leaves the value from the start or from an earlier
        // answer.
        if (it != answer.end() && it->is_number_integer() && it->get<int>() != 0) *target = it->get<int>();
    }
}

void Kelvaro::takeMoreApps(PromoList list, bool impressions) {
    auto& s = state();
    // An empty list from onAuth() leaves the old text in place; onMoreApps() always replaces it.
    if (impressions) s.moreGamesAppList = list.impressionList();
    // The panel gets the list first, since the line after moves it away.
    if (s.moreGamesApp) s.moreGamesApp->newGamesListFromServer(list);
    s.moreApps = std::move(list);
}

void Kelvaro::requestMoreApps() {
    send("campaign/viewMoreapps",
         QueryString().add("key", state().key).add("installed_games", installedList()).str(), onMoreApps);
}

void Kelvaro::onMoreApps(const std::string& body) {
    // Leaves moreGamesEnable as it was: this list changes what the panel holds, not whether it may
    // open.
    state().moreGameListloaded = 1;
    auto list = PromoList::parse(nlohmann::json::parse(body), PromoList::Kind::MoreApps);
    if (!list) throw std::runtime_error("Kelvaro.getMoreApps: " + body);
    takeMoreApps(std::move(*list), true);
}

void Kelvaro::requestCampaign() {
    // onCampaign() uses the banner unchecked, and that exists only after the start.
    if (!state().inited) return;
    send("campaign/view", QueryString().add("key", state().key).add("installed_games", installedList()).str(),
         onCampaign);
}

void Kelvaro::onCampaign(const std::string& body) {
    auto list = PromoList::parse(nlohmann::json::parse(body), PromoList::Kind::Campaigns);
    // Thrown before the banner is touched, so it keeps the list it had.
    if (!list) throw std::runtime_error("Kelvaro.getCampaign: " + body);
    state().banner->setNext(std::move(*list), bannerImageSize());
}

double Kelvaro::bannerImageSize() {
    // Version 1 uses the size last given to show(); every other version uses the fixed carousel
    // size.
    return state().bannerVersion == 1 ? state().thumbSize : KelvaroBanner::kCarouselIconSize;
}

void Kelvaro::show(const std::string& type, double x, double y, double width, double height,
                   DisplayObjectContainer& parent, double container_x, double container_y,
                   double container_width, double container_height, double thumb_size) {
    auto& s = state();
    if (!s.banner) return;
    // Kept apart from the banner's own copy so that lists arriving later are prepared at the same
    // size.
    s.thumbSize = thumb_size;
    s.banner->show({.type = type,
                    .x = x,
                    .y = y,
                    .width = width,
                    .height = height,
                    .cont_x = container_x,
                    .cont_y = container_y,
                    .cont_width = container_width,
                    .cont_height = container_height,
                    .thumb_size = thumb_size},
                   parent);
}

void Kelvaro::iconLoadedUpdBanner(Frame1& thumb) {
    if (state().banner) state().banner->iconLoaded(thumb);
}

void Kelvaro::bannerClicked(const Frame1& thumb) {
    auto& s = state();
    const std::string market = thumb.market();  // the thumbnail may go with what follows
    DISPACHER().dispatchEvent(BANNER_CLICKED);
    if (s.http) {
        // An id that is not a whole number is reported as 0.
        const auto campaign = PromoList::wholeNumber(thumb.campaign_id()).value_or(0);
        track(s.http->post(Path::url() + "sendData/click",
                           {{"id_game", thumb.game_id()},
                            {"device_id", thumb.udid().value_or(kNone)},
                            {"creative_id", std::to_string(campaign)},
                            {"master_id", std::to_string(thumb.master_id())}},
                           [](const HttpResponse& r) {
                               if (!r.ok()) Log::write("[KELVARO] banner click report: " + r.message);
                           },
                           {.maxBytes = kMaxAnswerBytes}));
    }
    // Outside the check for a client, so the store opens even when the click cannot be reported.
    StoreLink::open(market);
}

void Kelvaro::sendStripImpressions(const PromoList& shown) {
    send("sendData/impression",
         QueryString()
             .add("id_campaigns", shown.impressionList(static_cast<std::size_t>(std::max(shown.total, 0))))
             .add("master_id", std::to_string(state().master_id))
             .add("device_id", deviceIdText())
             .str(),
         nullptr);
}

// Unlike the strip's report, this names one campaign and its game, as the carousel reports a
// single game at a time.
void Kelvaro::sendCarouselImpression(const PromoList::Game& game) {
    send("sendData/impression",
         QueryString()
             .add("id_campaign", std::to_string(game.campaignId))
             .add("master_id", std::to_string(state().master_id))
             .add("device_id", deviceIdText())
             .add("game_id", std::to_string(game.gameId))
             .str(),
         nullptr);
}

void Kelvaro::showMoreGamesApp(DisplayObjectContainer& container) {
    auto& s = state();
    // Asks at most once per timer run. The answer comes too late for this call, which goes on with
    // the list the panel already has.
    if (s.moreGameListloaded == 0) {
        s.moreGameListloaded = -1;
        s.moreGameListloadTimer->start();
        requestMoreApps();
    }
    // The impression is reported only when the panel says it has opened.
    if (!s.moreGamesEnable || !s.moreGamesApp || !s.moreGamesApp->show(container)) return;
    send("sendData/moreappsImpression",
         QueryString()
             .add("id_campaigns", s.moreGamesAppList)
             .add("master_id", std::to_string(s.master_id))
             .add("device_id", deviceIdText())
             .str(),
         nullptr);
}

void Kelvaro::moreAppsClicked(const GameInfo& record) {
    auto& s = state();
    const PromoList::Game game = record.game;  // the record may be replaced by what follows
    DISPACHER().dispatchEvent(MOREAPPS_CLICKED);
    // The store is opened before the report is sent, so it does not depend on the network.
    StoreLink::open(game.marketUrl);
    send("sendData/moreappsClick",
         QueryString()
             .add("id_campaign", std::to_string(game.campaignId))
             .add("game_id", std::to_string(game.gameId))
             .add("master_id", std::to_string(s.master_id))
             .add("device_id", deviceIdText())
             .str(),
         nullptr);
}

void Kelvaro::closePanel() {
    if (state().moreGamesApp) state().moreGamesApp->hide();  // sends MOREAPPS_DISMISSED if it was open
}

bool Kelvaro::hide() {
    closePanel();
    if (state().banner) state().banner->hide();
    // The result is false whether or not anything was open.
    return false;
}

bool Kelvaro::inited() {
    return state().inited;
}
int Kelvaro::getAuthLoaded() {
    return state().getAuthLoaded;
}
int Kelvaro::moreGameListloaded() {
    return state().moreGameListloaded;
}
const std::optional<std::string>& Kelvaro::udid() {
    return state().udid;
}
std::int64_t Kelvaro::master_id() {
    return state().master_id;
}
bool Kelvaro::moreGamesEnable() {
    return state().moreGamesEnable;
}
bool Kelvaro::moreGamesOpen() {
    return state().moreGamesApp && state().moreGamesApp->isOpen();
}
const std::string& Kelvaro::moreGamesAppList() {
    return state().moreGamesAppList;
}
const std::optional<PromoList>& Kelvaro::moreAppsList() {
    return state().moreApps;
}
const std::optional<PromoList>& Kelvaro::dataNextLoaded() {
    // A lasting empty value, because the method returns a reference and there may be no banner to
    // refer to.
    static const std::optional<PromoList> none;
    return state().banner ? state().banner->dataNextLoaded() : none;
}
int Kelvaro::bannerVersion() {
    return state().bannerVersion;
}
int Kelvaro::bannerAlign() {
    return state().bannerAlign;
}
bool Kelvaro::appDeactivatedNow() {
    return state().appDeactivatedNow;
}
const std::string& Kelvaro::testEventText() {
    return state().testEventText;
}
const StorageInstalledGames* Kelvaro::storageInstalledGames() {
    return state().storageInstalledGames.get();
}
MoreGamesApp* Kelvaro::moreGamesApp() {
    return state().moreGamesApp.get();
}
KelvaroBanner* Kelvaro::banner() {
    return state().banner.get();
}

// Ends the run so that initWithData() can start a fresh one. Requests and listeners go first,
// while State still holds the ids needed to cancel and remove them.
void Kelvaro::dispose() {
    auto& s = state();
    if (s.http) {
        s.http->removeNetworkListener(s.networkListener);
        for (auto id : s.pending) s.http->cancel(id);
    }
    // Skipped when listen() never ran, so the application object is not touched needlessly.
    if (!s.appListeners.empty()) {
        auto& app = NativeApplication::instance();
        for (const auto& [type, id] : s.appListeners) app.removeEventListener(type, id);
    }
    // Also forgets the consent source and the device extension, so both must be set again before
    // the next start. The stored device id stays in Data.
    s = State();
    if (KelvaroExtension::exists()) KelvaroExtension::service().dispose();
    // Listeners added by the game go too and must be added again for a new run.
    DISPACHER().removeAllListeners();
}

}  // namespace tov
