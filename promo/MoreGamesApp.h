#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/render/AsyncImageDecoder.h"
#include "promo/GameInfo.h"
#include "promo/MoreGamesCache.h"
#include "promo/View.h"

namespace tov {

class DisplayObjectContainer;
class Sprite;

// The more-games panel's model: the list of games from the service, its cache on the device and
// the icon downloads. At construction it reads the cache, so a list of an earlier run is shown
// before the service answers; every list from the service is merged in, new or changed games
// get their icons downloaded, one by one with countdowns (30 frames for the first queued, 45
// for the second, ...; a failed download is retried after try count x 30 frames, without end).
// A downloaded icon is cached with its record.
class MoreGamesApp {
public:
    static constexpr const char* DIRECTORY = MoreGamesCache::DIRECTORY;
    static constexpr int ICON_LOADER_DELAY = 30;
    // Icons above this size on a side are refused like an answer that is not an image.
    static constexpr int kMaxIconSide = 1024;

    using Reporter = std::function<void(const GameInfo&)>;

    // reporter: a row was tapped; dismissed: the open panel is being closed.
    MoreGamesApp(std::string kelvaroID, Reporter reporter, std::function<void()> dismissed);
    ~MoreGamesApp();
    MoreGamesApp(const MoreGamesApp&) = delete;
    MoreGamesApp& operator=(const MoreGamesApp&) = delete;

    void newGamesListFromServer(const PromoList& list);
    // The record at display index inx, or null.
    GameInfo* getGameInfo(int inx) const;
    // Opens the panel on the container's stage; false when the container is not on a stage.
    bool show(DisplayObjectContainer& container);
    // Closes the panel; if it was open, `dismissed` runs first. Returns whether it was open.
    bool hide();
    bool isOpen() const { return _view.visible(); }

    bool hasGames() const { return !_viewList.empty(); }
    const std::vector<std::string>& viewList() const { return _viewList; }
    const std::vector<std::shared_ptr<GameInfo>>& iconQueue() const { return _iconLoaderNeedArr; }
    bool downloading(const GameInfo& record) const;
    const MoreGamesCache& cache() const { return _cache; }
    View& view() { return _view; }
    // Blocks until the images handed to the decoder are decoded; their results arrive at the
    // next scheduler step (shutdown, tests).
    void waitForDecoding() { _decoder.waitIdle(); }

private:
    void loadCache();
    // With fromServer, a record met first in a list of the service: once its icon is read, its
    // info file is written again, so a damaged one is mended.
    void readIcon(const std::shared_ptr<GameInfo>& record, bool fromServer);
    void queue(const std::shared_ptr<GameInfo>& record);
    void unqueue(const GameInfo* record);
    void tick();
    void download(const std::shared_ptr<GameInfo>& record);
    void downloaded(const std::shared_ptr<GameInfo>& record, std::shared_ptr<BitmapData> image);
    void decode(std::string bytes, const std::string& source,
                std::function<void(std::shared_ptr<BitmapData>)> done);
    void cancelDownload(const GameInfo* record);
    void redraw();
    // Whether record is still the one kept for its game (a newer one may have replaced it).
    bool current(const std::shared_ptr<GameInfo>& record) const;

    std::string _kelvaroID;
    Reporter _reporter;
    std::function<void()> _dismissed;
    MoreGamesCache _cache;
    View _view;
    std::map<std::string, std::shared_ptr<GameInfo>> _dicList;
    std::vector<std::string> _viewList;
    std::vector<std::shared_ptr<GameInfo>> _iconLoaderNeedArr;
    std::map<const GameInfo*, HttpClient::RequestId> _iconLoaderLoadingNowDic;
    std::shared_ptr<Sprite> _iconLoader;
    AsyncImageDecoder _decoder;
    // Decoded images arrive through the scheduler; they are dropped once the model is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace tov
