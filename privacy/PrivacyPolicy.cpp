/*
 * Ties the consent parts together around one lazily made instance. init() builds the popup stage
 * and the interpreter, then either has the interpreter parse what is stored or asks the loader for
 * a script, depending on int_agree. The interpreter reaches back through Host for the record, the
 * game's callback and the panel. Before init() there is no value table, so reads give nothing and
 * writes are dropped. A report to the server that succeeds clears int_callback in that table and
 * saves it.
 */
#include "privacy/PrivacyPolicy.h"

#include "platform/core/Log.h"
#include "platform/core/Stage.h"
#include "platform/device/Device.h"
#include "platform/device/KidsStore.h"
#include "privacy/ConsentServer.h"
#include "privacy/CtrlEU.h"
#include "privacy/PopupStage.h"
#include "privacy/PrivacyText.h"

namespace tov {
namespace {

// Holds the only owning pointer to the instance. As a local static it exists from its first use,
// so INS(), exists() and dispose() can be called in any order.
std::shared_ptr<PrivacyPolicy>& slot() {
    static std::shared_ptr<PrivacyPolicy> instance;
    return instance;
}

// Nothing is tested first, so an unset value counts as no and never reaches the number conversion.
bool readsAsOne(const PopupValue& v) {
    return !v.isNothing() && v.toNumber() == 1;
}

}  // namespace

std::string PrivacyPolicy::fallbackScript() {
    // A child's values as the child's answer of a popup script sets them.
    const std::string answer =
        KidsStore::on() ? "int_iba=0; int_coppa=1; str_content_rating=str_G;" : "int_iba=1; int_coppa=0;";
    // int_callback=0 means a checked makeCallbackToServer() sends no report for these values.
    // int_agree=null does not read as 1, so an init() that finds it still asks the loader.
    return "btnMainConsent.scaleX:'0', onStart:' int_callback=0; " + answer +
           " int_age=null; str_country=null; int_agree=null; int_coppa_eu=0; int_parental_check=0; "
           "goto=game;'";
}

class PrivacyPolicy::Host final : public IConsentHost {
public:
    explicit Host(PrivacyPolicy& owner) : _owner(owner) {}
    std::optional<PopupValueTable::Entries> loadLevel() override { return _owner._record.loadLevel(); }
    std::optional<std::string> loadDefaultSettingsData() override { return _owner._record.loadScript(); }
    void saveLevel(const PopupValueTable& table) override { _owner._record.saveLevel(table); }
    void saveDefaultSettingsData(const std::string& script) override { _owner._record.saveScript(script); }
    void allFormsClosed() override {
        // Traced before the game's callback runs, so the log shows the values as the popups left
        // them.
        if (_owner.DEBUG_TRACE_ALLPARM_EVERYFORM == 1) trace();
        if (_owner.allFormsClosedFun) _owner.allFormsClosedFun();
    }
    void showPrivacy() override {
        if (_owner._popups) _owner.show(*_owner._popups);
    }
    double popupSize() const override { return _owner.popupSize; }
    // The stage is stretched to the size it is drawn at, which is the screen's only in full screen.
    double screenAspect() const override {
        // Off the stage, or before init() has made the popups, the device's screen stands in. A
        // stage drawn 1024 by 768 gives about 1.33, whatever the screen measures.
        if (const Stage* stage = _owner._popups ? _owner._popups->stage() : nullptr)
            return static_cast<double>(stage->drawnWidth()) / stage->drawnHeight();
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
    : _host(std::make_unique<Host>(*this)),
      _eu(*this),
      _loader(*this),
      _page(*this, [this] { return _eu.rootMovedOn(); }) {
    setName("privacyPolicy");
}

PrivacyPolicy::~PrivacyPolicy() {
    // The answer handlers capture this, so reports still on their way must be cancelled before the
    // members go.
    for (auto id : _reports) PolicyRequest::cancel(id);
}

PrivacyPolicy& PrivacyPolicy::INS() {
    if (!slot()) slot() = std::make_shared<PrivacyPolicy>();
    return *slot();
}

bool PrivacyPolicy::exists() {
    return slot() != nullptr;
}

void PrivacyPolicy::dispose() {
    // Moving the pointer out empties the slot first, so exists() is already false during the
    // teardown. The local pointer keeps the object alive until the last line; an INS() call in
    // between would make a new instance.
    auto instance = std::move(slot());
    if (!instance) return;
    instance->hide();
    instance->hideBar();
    if (instance->_popups && instance->_popups->parent())
        instance->_popups->parent()->removeChild(instance->_popups.get());
}

// ---- consent values ------------------------------------------------------------------------

void PrivacyPolicy::init(const std::shared_ptr<DisplayObjectContainer>& root, double stageWidth,
                         double stageHeight) {
    // Built once: a second init() keeps the interpreter and its values and only places the popups
    // again. DEBUG_POPUP_ALWAYS_ASK_AGE is therefore read at the first call only.
    if (!_ctrl) {
        _popups = std::make_shared<PopupStage>();
        _ctrl = std::make_unique<CtrlEU>(*_host, _popups, DEBUG_POPUP_ALWAYS_ASK_AGE != 1);
    }
    if (root) placeInRoot(*root, stageWidth, stageHeight);
    // With an agreement on record no script is requested. The consent button then gets its width
    // here, from the stored int_btn_consent.
    if (readsAsOne(getGlobalValue("int_agree"))) {
        _ctrl->parseStored();
        setConsentButtonScale(getGlobalValue("int_btn_consent"));
        return;
    }
    _loader.request();
}

void PrivacyPolicy::placeInRoot(DisplayObjectContainer& root, double stageWidth, double stageHeight) {
    root.addChild(_popups);
    // The popups are scaled by height alone around the stage's centre: a stage 1536 high gives
    // scale 2 on both axes, however wide it is. The width only reaches the interpreter, as the
    // aspect.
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
    // The handler needs the request's id, which is known only once get() returns. Both sides share
    // this holder, so the handler finds the id filled in later.
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = PolicyRequest::get(ConsentServer::callbackUrl(_ctrl->dicVal), 64 << 10,
                             [this, id](const HttpResponse& r) {
                                 _reports.erase(*id);
                                 if (!r.ok()) {
                                     Log::write("[PrivacyPolicy] makeCallbackToServer failed: " + r.message);
                                     return;
                                 }
                                 // Only a successful answer clears the flag, and saving it keeps
                                 // the next run from reporting again. After a failure int_callback
                                 // stays as it was, so a later checked call can send the report.
                                 setGlobalValue("int_callback", PopupValue::whole(0));
                                 _record.saveLevel(_ctrl->dicVal);
                             });
    // An id of 0 is not kept, so the destructor has nothing to cancel for it.
    if (*id) _reports.insert(*id);
}

// ---- the EU notice bar ---------------------------------------------------------------------

void PrivacyPolicy::EUzone(const std::shared_ptr<DisplayObjectContainer>& root, int barHeight) {
    show_EUbar = true;
    _eu.request(root, barHeight);
}

void PrivacyPolicy::hideBar() {
    show_EUbar = false;
    _eu.hide();
}

void PrivacyPolicy::saveAgree() {
    PrivacyText::saveAgree();
}

}  // namespace tov
