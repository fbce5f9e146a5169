#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/MovieClip.h"
#include "platform/net/HttpClient.h"
#include "privacy/ConsentRecord.h"
#include "privacy/EuZoneNotice.h"
#include "privacy/McPolicy.h"
#include "privacy/PlatformPrivacy.h"
#include "privacy/PopupScriptLoader.h"
#include "privacy/PopupValue.h"
#include "privacy/PrivacyPage.h"

namespace tov {

class CtrlEU;
class PopupStage;
class PrivacyBottomBar;

// The consent controller: runs the popup script (PopupScriptLoader fetches it, or the fallback)
// in the popup interpreter, keeps and reports the consent values, shows the EU notice
// (EuZoneNotice) and is itself the privacy panel, whose text PrivacyPage downloads and keeps.
// One instance, made at the first use of INS().
class PrivacyPolicy : public McPolicy {
public:
    static constexpr int kRetryFrames = PrivacyPage::kRetryFrames;
    static constexpr int kMaxRetries = PrivacyPage::kMaxRetries;
    static constexpr int kScriptWaitFrames = PopupScriptLoader::kWaitFrames;
    static constexpr int kEuBarHeight = EuZoneNotice::kBarHeight;
    // Answers bigger than these are failed requests.
    static constexpr std::size_t kMaxScriptBytes = PopupScriptLoader::kMaxBytes;
    static constexpr std::size_t kMaxPageBytes = PrivacyPage::kMaxBytes;
    static constexpr std::size_t kMaxEuZoneBytes = EuZoneNotice::kMaxBytes;
    // The values applied when no consent server answered: personalised ads allowed and no child,
    // or, in a store for children (KidsStore), a child's values.
    static std::string fallbackScript();

    PrivacyPolicy();
    ~PrivacyPolicy() override;

    static PrivacyPolicy& INS();
    static bool exists();
    // Lets the instance go with its interpreter, bar and requests (the end of a run, tests).
    static void dispose();

    void init(const std::shared_ptr<DisplayObjectContainer>& root, double stageWidth, double stageHeight);
    PopupValue getGlobalValue(std::string_view name) const;
    void setGlobalValue(std::string_view name, const PopupValue& value);
    void makeCallbackToServer(bool check = true);
    std::shared_ptr<MovieClip> btnMainPrivacy() const;
    std::shared_ptr<MovieClip> btnMainConsent() const;
    // The consent button's width from a consent value (nothing hides it).
    void setConsentButtonScale(const PopupValue& value);
    void EUzone(const std::shared_ptr<DisplayObjectContainer>& root, int barHeight = 0);
    void hideBar();
    void saveAgree();
    void disposeLoading() { _page.stopRetrying(); }

    CtrlEU* ctrl() const { return _ctrl.get(); }
    PrivacyBottomBar& bar() const { return _eu.bar(); }
    bool isWaitingForScript() const { return _loader.waiting(); }
    bool isRetrying() const { return _page.retrying(); }
    int retries() const { return _page.retries(); }

    // Settings.
    double popupSize = 1;
    bool btnConfigMagnetCorner = false;
    double btnConfigSize = 1;
    int btnConfigBorder = 5;
    bool show_EUbar = false;
    std::function<void()> severStringLoaded;
    std::function<void()> allFormsClosedFun;
    int DEBUG = 0;
    int DEBUG_POPUP_ALWAYS_ASK_AGE = 0;
    std::optional<std::string> DEBUG_POPUPS_DATA;
    int DEBUG_TRACE_ALLPARM_EVERYFORM = 0;

    PlatformPrivacy platform;

private:
    // What the interpreter asks of its owner (the stored record, the end of the flow, the panel).
    class Host;

    void placeInRoot(DisplayObjectContainer& root, double stageWidth, double stageHeight);

    ConsentRecord _record;
    std::unique_ptr<Host> _host;
    std::shared_ptr<PopupStage> _popups;
    std::unique_ptr<CtrlEU> _ctrl;
    // Their requests go before the interpreter does.
    EuZoneNotice _eu;
    PopupScriptLoader _loader;
    PrivacyPage _page;
    std::set<HttpClient::RequestId> _reports;
};

}  // namespace tov
