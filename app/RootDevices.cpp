/*
 * Fills the set of services a root scene is given, with the desktop plugins or with simulated
 * ones. The simulated three share one app switch, so a trip out of the app from any of them
 * deactivates and reactivates the same runtime.
 */
#include "app/RootDevices.h"

#include "platform/core/Runtime.h"
#include "platform/device/DesktopAdMobPlugin.h"
#include "platform/device/DesktopChartboostPlugin.h"
#include "platform/device/DesktopRatingService.h"
#include "platform/device/SimulatedAdMobPlugin.h"
#include "platform/device/SimulatedAppSwitch.h"
#include "platform/device/SimulatedChartboostPlugin.h"
#include "platform/device/SimulatedRatingService.h"

namespace tov {
namespace {

constexpr double kAdShownMs = 3000;  // a simulated ad closes by itself after this long
constexpr double kRatingAnswerMs = 2000;

}  // namespace

RootDevices::RootDevices(Runtime& runtime, bool simulated) {
    _services.stage = runtime.stagePtr();
    if (!simulated) {
        _services.adMob = std::make_shared<DesktopAdMobPlugin>();
        _services.chartboost = std::make_shared<DesktopChartboostPlugin>();
        _services.rating = std::make_shared<DesktopRatingService>();
        return;
    }
    // The callbacks hold the runtime by reference, so it must outlive the switch and whatever can
    // still call it.
    _appSwitch = std::make_shared<SimulatedAppSwitch>([&runtime] { runtime.deactivate(); },
                                                      [&runtime] { runtime.activate(); });
    auto adMob = std::make_shared<SimulatedAdMobPlugin>(_appSwitch);
    adMob->setStage(runtime.stagePtr());
    adMob->setAutoCloseMs(kAdShownMs);
    auto chartboost = std::make_shared<SimulatedChartboostPlugin>(_appSwitch);
    chartboost->setAutoCloseMs(kAdShownMs);
    auto rating = std::make_shared<SimulatedRatingService>(_appSwitch);
    rating->setStage(runtime.stagePtr());
    rating->setDialogChoice(SimulatedRatingService::Choice::Later, kRatingAnswerMs);
    // The setters above belong to the simulated types, so each plugin is set up before it is
    // stored under its interface type.
    _services.adMob = std::move(adMob);
    _services.chartboost = std::move(chartboost);
    _services.rating = std::move(rating);
}

RootDevices::~RootDevices() = default;

}  // namespace tov
