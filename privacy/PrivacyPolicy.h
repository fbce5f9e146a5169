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
#include "privacy/McPolicy.h"
#include "privacy/PlatformPrivacy.h"
#include "privacy/PopupValue.h"

namespace tov {

class CtrlEU;
class PopupStage;
class PrivacyBottomBar;

// The consent controller: fetches the popup script from the consent server and runs it in the
// popup interpreter, falls back to a built-in script when the server is slow or unreachable,
// keeps and reports the consent values, and is itself the privacy panel, whose text it
// downloads and keeps in a file. One instance, made at the first use of INS().
class PrivacyPolicy : public McPolicy {
public:
    static constexpr int kRetryFrames = 240;
    static constexpr int kMaxRetries = 5;
    static constexpr int kScriptWaitFrames = 150;
    static constexpr double kOfflineSize = 35;
    static constexpr double kTextHeight = 15000;
    static constexpr std::uint32_t kLinkColor = 0xFF9715;
    static constexpr int kEuBarHeight = 150;
    // Answers bigger than these are failed requests.
    static constexpr std::size_t kMaxScriptBytes = 1 << 20;
    static constexpr std::size_t kMaxPageBytes = 1 << 20;
    static constexpr std::size_t kMaxEuZoneBytes = 64 << 10;
    static constexpr const char* kOfflineMessage = "Please connect to Internet to read our Privacy Rules";
    static const std::string kFallbackScript;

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
    void EUzone(const std::shared_ptr<DisplayObjectContainer>& root, int barHeight = 0);
    void hideBar();
    void saveAgree();
    void disposeLoading();

    CtrlEU* ctrl() const { return _ctrl.get(); }
    PrivacyBottomBar& bar() const { return *_bar; }
    bool isWaitingForScript() const { return _waitListener != 0; }
    bool isRetrying() const { return _retryListener != 0; }
    bool showsOfflineMessage() const { return _offline; }
    int retries() const { return _retries; }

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

    using Callback = HttpClient::Callback;
    HttpClient::RequestId get(const std::string& url, std::size_t maxBytes, Callback done);
    void send(HttpClient::RequestId& slot, const std::string& url, std::size_t maxBytes, Callback done);
    void cancel(HttpClient::RequestId& id);

    void placeInRoot(DisplayObjectContainer& root, double stageWidth, double stageHeight);
    void setConsentButtonScale(const PopupValue& value);
    void requestScript();
    void onScript(const HttpResponse& response);
    void waitTick();
    void endWait();
    void applyFallback();

    void requestPage();
    void onPage(const HttpResponse& response);
    void showText(const std::string& text, bool fromPage);
    void showOffline();
    void retryTick();

    void onEuZone(const HttpResponse& response);

    ConsentRecord _record;
    std::unique_ptr<Host> _host;
    std::shared_ptr<PrivacyBottomBar> _bar;
    std::shared_ptr<PopupStage> _popups;
    std::unique_ptr<CtrlEU> _ctrl;

    HttpClient::RequestId _scriptRequest = 0;
    EventDispatcher::ListenerId _waitListener = 0;
    int _waitCounter = 0;
    bool _scriptTaken = false;
    bool _fallbackApplied = false;

    HttpClient::RequestId _pageRequest = 0;
    EventDispatcher::ListenerId _retryListener = 0;
    bool _offline = false;
    int _retries = 0;
    int _countdown = kRetryFrames;

    std::weak_ptr<DisplayObjectContainer> _euRoot;
    std::optional<int> _euFrame;
    int _barHeight = kEuBarHeight;
    HttpClient::RequestId _euRequest = 0;
    std::set<HttpClient::RequestId> _reports;
};

}  // namespace tov
