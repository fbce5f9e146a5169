#pragma once
#include "platform/device/ChartboostPlugin.h"

namespace tov {

// The desktop is neither of the network's platforms: nothing starts and nothing is reported.
class DesktopChartboostPlugin : public ChartboostPlugin {
public:
    bool isAndroid() const override { return false; }
    bool isIOS() const override { return false; }
    void startWith(const std::shared_ptr<Stage>&, const std::string&, const std::string&) override {}
    void setHandler(Notification, Handler) override {}
    void cacheInterstitial(const std::string&) override {}
    void setAutoCacheAds(bool) override {}
    void showInterstitial(const std::string&) override {}
};

}  // namespace tov
