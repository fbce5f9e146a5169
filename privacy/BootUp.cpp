/*
 * Runs the start-up consent flow. The constructor asks for the advertising identifier; its arrival
 * stores the id and schedules setUpConsent() for the next frame, which configures and starts the
 * shared PrivacyPolicy. The policy calls back here: one callback hides the preloader's bar, the
 * other runs formsClosed(), which derives _isIBA, reports the answers and dispatches
 * CONSENT_ACQUIRE.
 */
#include "privacy/BootUp.h"

#include "platform/core/Log.h"
#include "platform/core/MovieClip.h"
#include "privacy/AdId.h"
#include "privacy/BtnConfigMc.h"
#include "privacy/PrivacyPolicy.h"

namespace tov {
namespace {

bool nonZero(const PopupValue& v) {
    return !v.isNothing() && v.toNumber() != 0;
}

}  // namespace

BootUp::BootUp() {
    setName("bootUp");
    // Registered before init(), because init() may answer at once and the event would otherwise be
    // missed.
    _idListener = AdId::addEventListener(AdId::IDFA_RECEIVED, [this](Event&) { onIdReceived(); });
    AdId::init();
}

BootUp::~BootUp() {
    AdId::removeEventListener(AdId::IDFA_RECEIVED, _idListener);
}

void BootUp::onIdReceived() {
    // An unsupported service answers inside AdId::init(), before the instance is in place;
    // it has no identifier then.
    _advertiserId = AdId::exists() ? AdId::instance().id : std::nullopt;
    // _tick keeps its id after the listener is removed, so a later identifier event refreshes
    // _advertiserId but does not start the flow again.
    if (_tick) return;
    _tick = addEventListener(Event::ENTER_FRAME, [this](Event&) {
        removeEventListener(Event::ENTER_FRAME, _tick);
        setUpConsent();
    });
}

void BootUp::setUpConsent() {
    auto& policy = PrivacyPolicy::INS();
    policy.severStringLoaded = [this] { hideLoadingBar(); };
    policy.allFormsClosedFun = [this] { formsClosed(); };
    policy.btnConfigMagnetCorner = true;
    policy.popupSize = 1.19;
    policy.btnConfigSize = 0.75;
    policy.btnConfigBorder = -12;
    DisplayObjectContainer* root = parent();
    if (!root) Log::write("[PrivacyPolicy] BootUp is not on the root scene; the popups have nowhere to show");
    auto rootPtr =
        root ? std::static_pointer_cast<DisplayObjectContainer>(root->shared_from_this()) : nullptr;
    // init() may run formsClosed() before it returns. If the count goes from 0 to 1 meanwhile, the
    // check below sees the difference and does not end the same flow twice.
    const int closedBefore = _formsClosedCount;
    policy.init(rootPtr, STAGE_WIDTH, STAGE_HEIGHT);
    policy.show_EUbar = false;
    // A stored answer ends the flow at once, unless its script already ended it.
    if (!policy.getGlobalValue("int_agree").isNothing() && _formsClosedCount == closedBefore) formsClosed();
}

DisplayObject* BootUp::loadingBar() const {
    return parent() ? parent()->getChildByName("bar_content").get() : nullptr;
}

void BootUp::hideLoadingBar() {
    if (auto* bar = loadingBar()) bar->setVisible(false);
}

void BootUp::formsClosed() {
    ++_formsClosedCount;
    // Only the first end of the flow brings the bar back, rewound to frame 1; later ones leave it
    // as it is.
    if (_firstFormsClosed) {
        _firstFormsClosed = false;
        if (auto* bar = loadingBar()) {
            bar->setVisible(true);
            if (auto* clip = dynamic_cast<MovieClip*>(bar)) clip->gotoAndStop(1);
        }
    }
    auto& policy = PrivacyPolicy::INS();
    if (AdId::exists() && AdId::instance().trackingEnabled)
        policy.setGlobalValue("int_iba", PopupValue::whole(0));
    const PopupValue iba = policy.getGlobalValue("int_iba");
    // Only a value of 1 counts as yes. A missing value gives false, replacing the initial true.
    _isIBA = !iba.isNothing() && iba.toNumber() == 1;
    policy.makeCallbackToServer(true);
    dispatchEvent(CONSENT_ACQUIRE);
    // Set after the dispatch, so listeners of the first CONSENT_ACQUIRE still read isInit() as
    // false.
    _isInit = true;
}

bool BootUp::isCoppa() const {
    return nonZero(PrivacyPolicy::INS().getGlobalValue("int_coppa"));
}

bool BootUp::isCoppaEU() const {
    return nonZero(PrivacyPolicy::INS().getGlobalValue("int_coppa_eu"));
}

std::string BootUp::getContentRating() const {
    const PopupValue rating = PrivacyPolicy::INS().getGlobalValue("str_content_rating");
    return rating.isNothing() ? std::string() : rating.textForm();
}

void BootUp::addConfigBtn(DisplayObjectContainer& clip) {
    clip.addChild(std::make_shared<BtnConfigMc>());
}

}  // namespace tov
