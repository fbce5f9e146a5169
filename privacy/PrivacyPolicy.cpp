#include "privacy/PrivacyPolicy.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "privacy/ConsentServer.h"
#include "privacy/CtrlEU.h"
#include "privacy/PopupStage.h"
#include "privacy/PrivacyBottomBar.h"
#include "privacy/PrivacyText.h"

namespace tov {
namespace {

constexpr double kRequestTimeoutMs = 20000;

std::shared_ptr<PrivacyPolicy>& slot() {
    static std::shared_ptr<PrivacyPolicy> instance;
    return instance;
}

bool readsAsOne(const PopupValue& v) {
    return !v.isNothing() && v.toNumber() == 1;
}

// A popup script is text of the script language: an error page, markup or binary bytes
// would leave the start-up waiting for a goto=game that never comes.
bool looksLikeScript(const std::string& body) {
    const std::size_t first = body.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first == std::string::npos || body[first] == '<') return false;
    return body.find('\0') == std::string::npos;
}

std::string jsonText(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool jsonYes(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) return it->get<std::string>() == "true" || it->get<std::string>() == "1";
    return false;
}

}  // namespace

const std::string PrivacyPolicy::kFallbackScript =
    "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; str_country=null; "
    "int_agree=null; int_coppa=0; int_coppa_eu=0; int_parental_check=0; goto=game;'";

class PrivacyPolicy::Host final : public IConsentHost {
public:
    explicit Host(PrivacyPolicy& owner) : _owner(owner) {}
    std::optional<PopupValueTable::Entries> loadLevel() override { return _owner._record.loadLevel(); }
    std::optional<std::string> loadDefaultSettingsData() override { return _owner._record.loadScript(); }
    void saveLevel(const PopupValueTable& table) override { _owner._record.saveLevel(table); }
    void saveDefaultSettingsData(const std::string& script) override { _owner._record.saveScript(script); }
    void allFormsClosed() override {
        if (_owner.DEBUG_TRACE_ALLPARM_EVERYFORM == 1) trace();
        if (_owner.allFormsClosedFun) _owner.allFormsClosedFun();
    }
    void showPrivacy() override {
        if (_owner._popups) _owner.show(*_owner._popups);
    }
    double popupSize() const override { return _owner.popupSize; }
    double screenAspect() const override {
        const Device& device = Device::current();
        return static_cast<double>(device.screenWidth()) / device.screenHeight();
    }

private:
    void trace() const {
        for (const auto& [name, value] : _owner._ctrl->dicVal.entries())
            Log::write("\t" + name + " = " + value.textForm());
    }

    PrivacyPolicy& _owner;
};

// ---- the instance --------------------------------------------------------------------------

PrivacyPolicy::PrivacyPolicy()
    : _host(std::make_unique<Host>(*this)), _bar(std::make_shared<PrivacyBottomBar>()) {
    setName("privacyPolicy");
    _retryListener = addEventListener(Event::ENTER_FRAME, [this](Event&) { retryTick(); });
    showText(PrivacyText::readStored(), false);
    requestPage();
}

PrivacyPolicy::~PrivacyPolicy() {
    cancel(_scriptRequest);
    cancel(_pageRequest);
    cancel(_euRequest);
    for (auto id : _reports) cancel(id);
    _ctrl.reset();
}

PrivacyPolicy& PrivacyPolicy::INS() {
    if (!slot()) slot() = std::make_shared<PrivacyPolicy>();
    return *slot();
}

bool PrivacyPolicy::exists() {
    return slot() != nullptr;
}

void PrivacyPolicy::dispose() {
    auto instance = std::move(slot());
    if (!instance) return;
    instance->hide();
    instance->hideBar();
    if (instance->_popups && instance->_popups->parent())
        instance->_popups->parent()->removeChild(instance->_popups.get());
}

// ---- requests ------------------------------------------------------------------------------

HttpClient::RequestId PrivacyPolicy::get(const std::string& url, std::size_t maxBytes, Callback done) {
    if (!HttpClient::hasCurrent()) {
        Log::write("[PrivacyPolicy] no HTTP client; request not sent");
        return 0;
    }
    return HttpClient::current().get(url, std::move(done),
                                     {.timeoutMs = kRequestTimeoutMs, .maxBytes = maxBytes});
}

// One request at a time per slot: a new one replaces the one still on its way.
void PrivacyPolicy::send(HttpClient::RequestId& slot, const std::string& url, std::size_t maxBytes,
                         Callback done) {
    cancel(slot);
    slot = get(url, maxBytes, [&slot, done = std::move(done)](const HttpResponse& r) {
        slot = 0;
        done(r);
    });
}

void PrivacyPolicy::cancel(HttpClient::RequestId& id) {
    if (id && HttpClient::hasCurrent()) HttpClient::current().cancel(id);
    id = 0;
}

// ---- consent values ------------------------------------------------------------------------

void PrivacyPolicy::init(const std::shared_ptr<DisplayObjectContainer>& root, double stageWidth,
                         double stageHeight) {
    if (!_ctrl) {
        _popups = std::make_shared<PopupStage>();
        _ctrl = std::make_unique<CtrlEU>(*_host, _popups, DEBUG_POPUP_ALWAYS_ASK_AGE != 1);
    }
    if (root) placeInRoot(*root, stageWidth, stageHeight);
    if (readsAsOne(getGlobalValue("int_agree"))) {
        _ctrl->parse(_ctrl->defaultSettingsData);
        setConsentButtonScale(getGlobalValue("int_btn_consent"));
        return;
    }
    requestScript();
}

void PrivacyPolicy::placeInRoot(DisplayObjectContainer& root, double stageWidth, double stageHeight) {
    root.addChild(_popups);
    const double scale = stageHeight / 768.0;
    _popups->setScaleX(scale);
    _popups->setScaleY(scale);
    _popups->setPosition(stageWidth / 2, stageHeight / 2);
    _ctrl->aspectStageWH = stageWidth / stageHeight;
}

PopupValue PrivacyPolicy::getGlobalValue(std::string_view name) const {
    return _ctrl ? _ctrl->getVal(name) : PopupValue();
}

void PrivacyPolicy::setGlobalValue(std::string_view name, const PopupValue& value) {
    if (_ctrl) _ctrl->setVal(name, value);
}

std::shared_ptr<MovieClip> PrivacyPolicy::btnMainPrivacy() const {
    return _popups ? _popups->btnMainPrivacy : nullptr;
}

std::shared_ptr<MovieClip> PrivacyPolicy::btnMainConsent() const {
    return _popups ? _popups->btnMainConsent : nullptr;
}

void PrivacyPolicy::setConsentButtonScale(const PopupValue& value) {
    if (_popups) _popups->btnMainConsent->setScaleX(value.isNothing() ? 0 : value.toNumber());
}

void PrivacyPolicy::makeCallbackToServer(bool check) {
    if (!_ctrl) return;
    if (check && !readsAsOne(getGlobalValue("int_callback"))) return;
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = get(ConsentServer::callbackUrl(_ctrl->dicVal), 64 << 10, [this, id](const HttpResponse& r) {
        _reports.erase(*id);
        if (!r.ok()) {
            Log::write("[PrivacyPolicy] makeCallbackToServer failed: " + r.message);
            return;
        }
        setGlobalValue("int_callback", PopupValue::whole(0));
        _record.saveLevel(_ctrl->dicVal);
    });
    if (*id) _reports.insert(*id);
}

// ---- the popup script ----------------------------------------------------------------------

void PrivacyPolicy::requestScript() {
    _scriptTaken = false;
    _waitCounter = 0;
    if (!_waitListener) _waitListener = addEventListener(Event::ENTER_FRAME, [this](Event&) { waitTick(); });
    const std::string url = ConsentServer::scriptUrl(platform.applicationID, platform.platformOS);
    send(_scriptRequest, url, kMaxScriptBytes, [this, url](const HttpResponse& r) {
        if (r.ok() && looksLikeScript(r.body)) {
            onScript(r);
            return;
        }
        Log::write("\t!!!!\tERROR [PrivacyPolice] loadPopupData: " + url +
                   (r.ok() ? " (the answer is no popup script)" : " (" + r.message + ")"));
        applyFallback();
        endWait();
        if (getGlobalValue("int_agree").isNothing()) makeCallbackToServer(false);
    });
    if (!_scriptRequest) {
        applyFallback();
        endWait();
    }
}

void PrivacyPolicy::onScript(const HttpResponse& response) {
    if (_scriptTaken || _fallbackApplied) return;
    _scriptTaken = true;
    if (severStringLoaded) severStringLoaded();
    _ctrl->parse(DEBUG_POPUPS_DATA ? *DEBUG_POPUPS_DATA : response.body);
}

void PrivacyPolicy::waitTick() {
    ++_waitCounter;
    if (_scriptTaken) {
        endWait();
    } else if (_waitCounter > kScriptWaitFrames) {
        cancel(_scriptRequest);
        applyFallback();
        endWait();
    }
}

void PrivacyPolicy::endWait() {
    if (_waitListener) removeEventListener(Event::ENTER_FRAME, _waitListener);
    _waitListener = 0;
}

void PrivacyPolicy::applyFallback() {
    if (_fallbackApplied || _scriptTaken) return;
    _fallbackApplied = true;
    Log::write("[PrivacyPolicy] loadDefaultGlobVar()");
    _ctrl->parse(kFallbackScript);
    setConsentButtonScale(getGlobalValue("int_agree"));
}

// ---- the privacy text ----------------------------------------------------------------------

void PrivacyPolicy::requestPage() {
    send(_pageRequest, ConsentServer::privacyPageUrl(), kMaxPageBytes,
         [this](const HttpResponse& r) { onPage(r); });
}

void PrivacyPolicy::onPage(const HttpResponse& response) {
    if (!response.ok()) {
        Log::write("[PrivacyPolicy] privacy page: " + response.message);
        return;
    }
    // A page too short to be the rules (a portal's login page, a cut answer) keeps the retries going.
    if (PrivacyText::isShowable(response.body)) disposeLoading();
    showText(response.body, true);
}

void PrivacyPolicy::showText(const std::string& text, bool fromPage) {
    if (!PrivacyText::isShowable(text)) {
        showOffline();
        return;
    }
    _offline = false;
    txt->setY(kTextTop);
    txt->setHeight(kTextHeight);
    txt->setHtmlText(fromPage ? PrivacyText::clean(text) : text);
    for (const TextRun& run : std::vector<TextRun>(txt->runs())) {
        if (!run.format.url || run.format.url->empty()) continue;
        TextFormat link;
        link.bold = true;
        link.color = kLinkColor;
        txt->setTextFormat(link, static_cast<int>(run.begin), static_cast<int>(run.end));
    }
    PrivacyText::writeStored(txt->htmlText());
    txt->setHeight(txt->textHeight() + 100);
    setLowerLimit(400 - txt->boxHeight());
}

void PrivacyPolicy::showOffline() {
    _offline = true;
    TextFormat format = txt->defaultTextFormat();
    format.size = kOfflineSize;
    format.align = TextAlign::Center;
    txt->setText(kOfflineMessage);
    txt->setTextFormat(format);
    txt->setHeight(100);
    txt->setY(lowerLimit());
}

void PrivacyPolicy::retryTick() {
    if (_euFrame) {
        auto root = std::dynamic_pointer_cast<MovieClip>(_euRoot.lock());
        if (!root || root->currentFrame() != *_euFrame) {
            disposeLoading();
            return;
        }
    }
    if (!_offline || _retries >= kMaxRetries) return;
    if (--_countdown > 0) return;
    _countdown = kRetryFrames;
    ++_retries;
    requestPage();
}

void PrivacyPolicy::disposeLoading() {
    if (_retryListener) removeEventListener(Event::ENTER_FRAME, _retryListener);
    _retryListener = 0;
}

// ---- the EU notice bar ---------------------------------------------------------------------

void PrivacyPolicy::EUzone(const std::shared_ptr<DisplayObjectContainer>& root, int barHeight) {
    _euRoot = root;
    auto clip = std::dynamic_pointer_cast<MovieClip>(root);
    _euFrame = clip ? std::optional<int>(clip->currentFrame()) : std::nullopt;
    show_EUbar = true;
    if (barHeight != 0) _barHeight = barHeight;
    send(_euRequest, ConsentServer::euZoneUrl(), kMaxEuZoneBytes,
         [this](const HttpResponse& r) { onEuZone(r); });
}

void PrivacyPolicy::onEuZone(const HttpResponse& response) {
    if (!response.ok()) {
        Log::write("[PrivacyPolicy] EUzone request failed: " + response.message);
        return;
    }
    if (PrivacyText::isAgreed() && DEBUG == 0) return;
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object()) {
        Log::write("[PrivacyPolicy] EUzone answer is no JSON object");
        return;
    }
    if (answer.empty() || (!jsonYes(answer, "ans") && DEBUG == 0)) return;
    auto root = _euRoot.lock();
    if (!show_EUbar || !root) return;
    std::string okay = jsonText(answer, "okay_button_msg");
    _bar->show(*root, _barHeight, jsonText(answer, "text_msg"), jsonText(answer, "learn_more_msg"),
               jsonText(answer, "learn_more_link"), okay.empty() ? "Okay" : okay);
}

void PrivacyPolicy::hideBar() {
    show_EUbar = false;
    if (_bar->parent()) _bar->parent()->removeChild(_bar.get());
}

void PrivacyPolicy::saveAgree() {
    PrivacyText::saveAgree();
}

}  // namespace tov
