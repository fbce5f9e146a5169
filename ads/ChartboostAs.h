#pragma once
#include <memory>
#include <string>

#include "ads/ConsentWait.h"
#include "platform/core/Sprite.h"
#include "platform/device/ChartboostPlugin.h"

namespace tov {

class IChartboostRoot;
class Stage;

// The second interstitial network, started only when consent allows interest-based advertising.
// Once the network is ready it sends INIT_READY, keeps an interstitial cached and keeps the root
// scene's flag and sound in step with the interstitial: a click mutes the game, and the sound
// comes back once, at the close or at the return to the app, whichever comes first. The ids are
// never logged.
class ChartboostAs : public Sprite {
public:
    static constexpr const char* INIT_READY = "INIT_READY";

    struct Ids {
        std::string androidAppId;
        std::string androidSigId;
        std::string iosAppId = "_IOS_APP_ID_HERE";
        std::string iosSigId = "_IOS_SIG_ID_HERE";
    };

    // root may be null (nothing is then told); it must outlive the wrapper.
    ChartboostAs(std::shared_ptr<ChartboostPlugin> plugin, std::shared_ptr<Stage> stage, Ids ids,
                 IChartboostRoot* root);
    ~ChartboostAs() override;

    // The network, once it is ready; null before, and for the whole run without IBA consent.
    std::shared_ptr<ChartboostPlugin> getChartboostInstance() const { return _chartBoost; }
    bool chartboostMuteSound = false;

    void chartboostDismissedBck(const std::string& location);
    void chartboostClosedBck(const std::string& location);
    void chartboostClickedBck(const std::string& location);
    void chartboostFailedBck(const std::string& location, int error);
    void chartboostDidCacheInterstitial(const std::string& location);
    void chartboostOnActivate();

private:
    void start();
    void initialized();
    void handle(ChartboostPlugin::Notification notification,
                void (ChartboostAs::*handler)(const std::string&));
    void setFlag(bool on);
    void soundBack();

    std::shared_ptr<ChartboostPlugin> _plugin;
    std::shared_ptr<ChartboostPlugin> _chartBoost;
    std::shared_ptr<Stage> _stage;
    Ids _ids;
    IChartboostRoot* _mc;
    std::unique_ptr<ConsentWait> _consent;
    ListenerId _activateListener = 0;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace tov
