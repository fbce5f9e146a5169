/*
 * Keeps one record per game in _dicList and the display order in _viewList, filled from the cache
 * at construction and then merged with the lists from the service. A record whose icon is not at
 * hand waits in _iconLoaderNeedArr, where the frame listener counts it down and downloads it; a
 * decoded image is stored and redrawn, while a failure leaves the record queued. Results arrive
 * later, so they check that the model still exists and, through current(), that their record was
 * not replaced. The view reads its rows back through getGameInfo.
 */
#include "promo/MoreGamesApp.h"

#include <algorithm>
#include <set>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Sprite.h"
#include "platform/core/Stage.h"
#include "platform/render/BitmapData.h"

namespace tov {

namespace {
HttpClient* http() {
    return HttpClient::hasCurrent() ? &HttpClient::current() : nullptr;
}
}  // namespace

// _cache reads the member _kelvaroID because the parameter has been moved from by then, so
// _kelvaroID must stay declared before _cache. loadCache runs in the body because it reaches
// _decoder and _alive, which are built last.
MoreGamesApp::MoreGamesApp(std::string kelvaroID, Reporter reporter, std::function<void()> dismissed)
    : _kelvaroID(std::move(kelvaroID)),
      _reporter(std::move(reporter)),
      _dismissed(std::move(dismissed)),
      _cache(_kelvaroID),
      _view({.record = [this](int inx) { return getGameInfo(inx); },
             .tap =
                 [this](GameInfo& record) {
                     if (_reporter) _reporter(record);
                 },
             .close = [this] { hide(); }}),
      _iconLoader(std::make_shared<Sprite>()) {
    loadCache();
    _iconLoader->addEventListener(Event::ENTER_FRAME, [this](Event&) { tick(); });
}

MoreGamesApp::~MoreGamesApp() {
    *_alive = false;
    if (auto* client = http())
        for (const auto& [record, id] : _iconLoaderLoadingNowDic) client->cancel(id);
}

// A key listed twice is taken once. A key without a readable info file is left out of both
// _dicList and _viewList, so a later list from the service treats that game as new.
void MoreGamesApp::loadCache() {
    for (const auto& key : _cache.readList()) {
        if (_dicList.contains(key)) continue;
        auto info = _cache.readInfo(key);
        if (!info) continue;
        auto record = std::make_shared<GameInfo>(std::move(*info));
        _dicList[key] = record;
        _viewList.push_back(key);
        if (record->icon_loaded)
            readIcon(record, false);
        else
            queue(record);
    }
    redraw();
}

// Games missing from the list stay in _dicList and _viewList, and so on display; only the list
// file drops them. A changed title or a new order alone replaces no record and does not rewrite
// the file.
void MoreGamesApp::newGamesListFromServer(const PromoList& list) {
    std::vector<std::string> serverKeys;
    std::set<std::string> sent;
    bool changed = false;
    // total is the service's own count and may disagree with the entries: total 5 with 3 games
    // uses 3, total -1 uses none.
    const auto count = std::min<std::size_t>(std::max(list.total, 0), list.games.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto record = std::make_shared<GameInfo>(list.games[i]);
        const auto key = record->key();
        if (!sent.insert(key).second) continue;  // a game listed twice shows once
        serverKeys.push_back(key);
        auto found = _dicList.find(key);
        if (found == _dicList.end()) {
            _dicList[key] = record;
            // Set before the icon is read: the cache may still hold it from an earlier run, and
            // readIcon resets the flag and queues a download when it does not.
            record->icon_loaded = true;
            readIcon(record, true);
            changed = true;
        } else if (GameInfo::isNewerIcon(record->game.iconLastUpdate, found->second->game.iconLastUpdate) ||
                   record->game.featured != found->second->game.featured) {
            // The replaced record's download, if any, would bring the old icon.
            unqueue(found->second.get());
            // unqueue must come first, while found->second is still the old record; after the swap
            // current() rejects any image of it still being decoded.
            found->second = record;
            queue(record);
            changed = true;
        }
    }
    changed = changed || std::any_of(_dicList.begin(), _dicList.end(),
                                     [&](const auto& entry) { return !sent.contains(entry.first); });
    if (changed) _cache.writeList(serverKeys);
    for (const auto& key : serverKeys)
        if (std::find(_viewList.begin(), _viewList.end(), key) == _viewList.end()) _viewList.push_back(key);
    redraw();
}

// The pointer belongs to _dicList; do not keep it across newGamesListFromServer, which may replace
// the record.
GameInfo* MoreGamesApp::getGameInfo(int inx) const {
    if (inx < 0 || inx >= static_cast<int>(_viewList.size())) return nullptr;
    auto found = _dicList.find(_viewList[inx]);
    return found == _dicList.end() ? nullptr : found->second.get();
}

bool MoreGamesApp::show(DisplayObjectContainer& container) {
    Stage* stage = container.stage();
    if (!stage) {
        Log::write("[KELVARO] the more-games panel needs a container on the stage");
        return false;
    }
    _view.show(*stage);
    return true;
}

bool MoreGamesApp::hide() {
    const bool wasOpen = _view.visible();
    if (wasOpen && _dismissed) _dismissed();
    _view.setVisible(false);
    return wasOpen;
}

bool MoreGamesApp::current(const std::shared_ptr<GameInfo>& record) const {
    auto found = _dicList.find(record->key());
    return found != _dicList.end() && found->second == record;
}

void MoreGamesApp::redraw() {
    _view.redraw(_viewList.size());
}

void MoreGamesApp::readIcon(const std::shared_ptr<GameInfo>& record, bool fromServer) {
    auto bytes = _cache.readIcon(*record);
    if (!bytes) {
        record->icon_loaded = false;
        queue(record);
        return;
    }
    decode(std::string(bytes->begin(), bytes->end()), record->key() + "/" + MoreGamesCache::ICON_FILE,
           [this, record, fromServer](std::shared_ptr<BitmapData> image) {
               if (!current(record)) return;
               if (!image) {
                   record->icon_loaded = false;
                   queue(record);
                   return;
               }
               if (fromServer) _cache.writeInfo(*record);
               record->icon_bmp = std::move(image);
               redraw();
           });
}

void MoreGamesApp::decode(std::string bytes, const std::string& source,
                          std::function<void(std::shared_ptr<BitmapData>)> done) {
    // The callback holds _alive only weakly, so it does not keep the flag alive and stops before
    // done can use a destroyed model. A null image, also the result for a side of 1025, still goes
    // to done, which lets readIcon queue a download.
    std::weak_ptr<bool> alive = _alive;
    _decoder.decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), source,
                    [alive, source, done = std::move(done)](std::shared_ptr<BitmapData> image) {
                        if (alive.expired()) return;
                        if (image && (image->width() > kMaxIconSide || image->height() > kMaxIconSide)) {
                            Log::write("[KELVARO] the icon " + source + " is too large; it is not used");
                            image = nullptr;
                        }
                        done(std::move(image));
                    });
}

void MoreGamesApp::queue(const std::shared_ptr<GameInfo>& record) {
    if (record->icon_loaded) return;
    if (std::find(_iconLoaderNeedArr.begin(), _iconLoaderNeedArr.end(), record) != _iconLoaderNeedArr.end())
        return;
    _iconLoaderNeedArr.push_back(record);
    // Counted after the push, so the record itself is included: the third queued waits (1 + 3) *
    // 30 * 0.5 = 60 frames.
    record->icon_load_timer = static_cast<int>((1 + _iconLoaderNeedArr.size()) * ICON_LOADER_DELAY * 0.5);
}

void MoreGamesApp::unqueue(const GameInfo* record) {
    cancelDownload(record);
    std::erase_if(_iconLoaderNeedArr, [record](const auto& queued) { return queued.get() == record; });
}

bool MoreGamesApp::downloading(const GameInfo& record) const {
    return _iconLoaderLoadingNowDic.contains(&record);
}

void MoreGamesApp::tick() {
    // Runs backwards so that an erase shifts only entries already visited.
    for (std::size_t i = _iconLoaderNeedArr.size(); i-- > 0;) {
        auto record = _iconLoaderNeedArr[i];
        if (record->icon_loaded) {
            _iconLoaderNeedArr.erase(_iconLoaderNeedArr.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (--record->icon_load_timer > 0) continue;
        ++record->icon_load_try;
        // The record stays queued during its download with the next try already timed: for the
        // first queued, the download starts on frame 30 and, if unfinished, starts again on frame
        // 60, then on frame 120.
        record->icon_load_timer = record->icon_load_try * ICON_LOADER_DELAY;
        download(record);
    }
}

void MoreGamesApp::cancelDownload(const GameInfo* record) {
    auto running = _iconLoaderLoadingNowDic.find(record);
    if (running == _iconLoaderLoadingNowDic.end()) return;
    if (auto* client = http()) client->cancel(running->second);
    _iconLoaderLoadingNowDic.erase(running);
}

void MoreGamesApp::download(const std::shared_ptr<GameInfo>& record) {
    auto* client = http();
    if (!client) return;
    cancelDownload(record.get());  // a download still running starts again
    std::weak_ptr<bool> alive = _alive;
    const auto id = client->get(record->game.icon,
                                [this, alive, record](const HttpResponse& response) {
                                    if (alive.expired()) return;
                                    _iconLoaderLoadingNowDic.erase(record.get());
                                    if (!response.ok()) return;  // the next countdown tries again
                                    decode(response.body, record->game.icon,
                                           [this, record](std::shared_ptr<BitmapData> image) {
                                               if (image && current(record))
                                                   downloaded(record, std::move(image));
                                           });
                                },
                                {.maxBytes = MoreGamesCache::kMaxIconBytes});
    _iconLoaderLoadingNowDic[record.get()] = id;
}

void MoreGamesApp::downloaded(const std::shared_ptr<GameInfo>& record, std::shared_ptr<BitmapData> image) {
    // A retry may have started while this image was being decoded; unqueue cancels it, and the
    // icon_loaded check drops a second decoded image of the same record.
    unqueue(record.get());
    if (record->icon_loaded) return;
    record->icon_loaded = true;
    _cache.writeInfo(*record);
    record->icon_bmp = image;
    redraw();
    // Written last, so the image shows before the file work. Should the file be missing at the
    // next start, the download is queued again.
    _cache.writeIcon(*record, *image);
}

}  // namespace tov
