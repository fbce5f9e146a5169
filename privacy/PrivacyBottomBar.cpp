/*
 * Runs the notice bar at the bottom of the stage: a message ending in a link, and an OK button.
 * show() puts the bar on the stage and sets its scale, then setHeight() leads to layout(), which
 * fits the text, rebuilds the link at its end and lays the clickable link area over it. A press on
 * the link opens the privacy panel and may start one web request; OK saves the agreement and hides
 * the bar.
 */
#include "privacy/PrivacyBottomBar.h"

#include <algorithm>

#include "localization/TextFieldLocField.h"
#include "localization/TextFitter.h"
#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/Stage.h"
#include "platform/render/TextEvent.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/PrivacyText.h"

namespace tov {
namespace {

constexpr int kSizeWhenNegative = 30;

// text without its last n characters (code points).
std::string dropLast(const std::string& text, std::size_t n) {
    std::size_t end = text.size();
    while (n > 0 && end > 0) {
        --end;
        // UTF-8 continuation bytes have the form 10xxxxxx and are passed over, so n falls only at
        // a character's first byte. Dropping one character from "aé" removes two bytes and leaves
        // "a".
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) --n;
    }
    return text.substr(0, end);
}

}  // namespace

PrivacyBottomBar::PrivacyBottomBar() {
    link->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { openPrivacy(); });
    txt->addEventListener(TextEvent::LINK, [this](Event& e) {
        if (auto* event = e.as<TextEvent>(); event && event->text() == kLinkEvent) openPrivacy();
    });
    btnOk->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { onOk(); });
}

PrivacyBottomBar::~PrivacyBottomBar() {
    // The answer's callback holds a plain pointer to this bar, so a pending request must not
    // outlive it.
    if (_learnMoreRequest && HttpClient::hasCurrent()) HttpClient::current().cancel(_learnMoreRequest);
}

void PrivacyBottomBar::show(DisplayObject& container, int height, const std::string& message,
                            const std::string& learnMore, const std::string& learnMoreLink,
                            const std::string& btnOkText) {
    Stage* stage = container.stage();
    // Without a stage there is no size to lay out against, and the bar keeps its former state.
    if (!stage) return;
    _learnMoreLink = learnMoreLink;
    _stageHeight = stage->stageHeight();
    stage->addChild(std::static_pointer_cast<DisplayObject>(shared_from_this()));
    // The bar is laid out for a stage 768 high: at 1536 the scale is 2, and a bar of 60 starts at
    // 1536 - 120 = 1416.
    const double scale = _stageHeight / 768.0;
    setX(stage->stageWidth() / 2.0);
    setScaleX(scale);
    setScaleY(scale);
    setY(_stageHeight - _barHeight * scale);
    // An empty text keeps the one already held.
    if (!message.empty()) _message = message;
    if (!learnMore.empty()) _learnMore = learnMore;
    // Comes after the stage height, scale and texts are set, since the layout reads them all.
    setHeight(height);
    writeInArea(okLabel, btnOkText, 1, 28);
}

void PrivacyBottomBar::setHeight(int h) {
    _barHeight = h;
    layout();
}

void PrivacyBottomBar::layout() {
    const double h = _barHeight;
    bg->setHeight(h);
    btnOk->setY(h / 2);
    // Starts again from 1.5 each time, so repeated layouts do not shrink the button further and
    // further.
    btnOk->setScaleX(1.5);
    btnOk->setScaleY(1.5);
    if (btnOk->height() > h) {
        // Brings the button to h + 10: with h at 60 and a button 90 high, k is 70 / 90.
        const double k = (h + 10) / btnOk->height();
        btnOk->setScaleX(btnOk->scaleX() * k);
        btnOk->setScaleY(btnOk->scaleY() * k);
    }

    txt->setHeight(h);
    writeInArea(txt, _message + " " + _learnMore, 3, 48);
    const auto size = txt->defaultTextFormat().size;
    const double fitted = txt->getTextFormat().size.value_or(size.value_or(30));
    // The fitted text and its link, set as text and formats: the server's words stay words.
    const std::string kept = dropLast(txt->text(), PrivacyText::characters(_learnMore) + 1);
    // Fitting may have changed the text, so its tail is cut by the link's length plus one for the
    // space, and the link is added again in full.
    txt->setText(kept + " " + _learnMore);
    TextFormat whole;
    whole.size = fitted;
    // The format for the whole text goes first; set later, it would override the size in the
    // link's range.
    txt->setTextFormat(whole);
    // Counted in characters, not bytes: 20 in all with a link of 4 gives the range 16 to 20.
    _linkStart = static_cast<int>(txt->length() - PrivacyText::characters(_learnMore));
    TextFormat linkFormat;
    linkFormat.size = fitted;
    linkFormat.color = linkColor;
    linkFormat.bold = true;
    linkFormat.url = std::string("event:") + kLinkEvent;
    txt->setTextFormat(linkFormat, _linkStart, static_cast<int>(txt->length()));
    placeLink();

    // The stage height is 0 until show() has run, so an earlier setHeight() leaves the position
    // alone.
    if (_stageHeight > 0) {
        setY(_stageHeight - h * scaleY());
        const Rect ok = btnOk->getBounds(this);
        // The bounds are in the bar's own units, hence the scale: 10 stage pixels too low at scale
        // 2 lift the button by 5.
        const double overflow = y() + (ok.y + ok.height) * scaleY() - _stageHeight;
        if (overflow > 0) btnOk->setY(btnOk->y() - overflow / scaleY());
    }
}

void PrivacyBottomBar::placeLink() {
    const auto first = txt->getCharBoundaries(_linkStart);
    const auto last = txt->getCharBoundaries(static_cast<int>(txt->length()) - 1);
    // With no boundaries for the link's ends there is nothing to cover, so the click area is
    // hidden.
    if (!first || !last) {
        link->setVisible(false);
        return;
    }
    link->setVisible(true);
    link->setPosition(txt->x() + first->x, txt->y() + first->y + 5);
    link->setWidth(std::max(1.0, last->x + last->width - first->x));
    link->setHeight(std::max(1.0, first->height));
}

void PrivacyBottomBar::writeInArea(const std::shared_ptr<TextField>& tf, const std::string& str, int maxLine,
                                   int size, bool toCenter, bool, bool) {
    if (!tf) return;
    TextFieldLocField field(tf);
    const int whole = static_cast<int>(field.fontSize().value_or(0));
    // A size of -1 stands for the field's present size. The fit starts one above the chosen size,
    // and a start below zero is replaced by kSizeWhenNegative.
    int start = (size == -1 ? whole : size) + 1;
    if (start < 0) start = kSizeWhenNegative;
    widthCorrection = TextFitter::widthFactor(field.scaleRatio());
    auto fitted = TextFitter::fit(field, str, std::clamp(maxLine, 1, 999), start, widthCorrection);
    field.setText(std::move(fitted.text));
    field.setBoldSize(fitted.size);
    if (toCenter)
        field.setY(-2 + static_cast<int>(field.height()) / 2.0 - field.textHeight() * field.scaleRatio() / 2);
}

void PrivacyBottomBar::openPrivacy() {
    // The panel opens first, so it does not depend on a link address or an HTTP client.
    PrivacyPolicy::INS().show(*this);
    if (_learnMoreLink.empty() || !HttpClient::hasCurrent()) return;
    // Keeps a single request pending, as only one id is remembered for the destructor to cancel.
    if (_learnMoreRequest) HttpClient::current().cancel(_learnMoreRequest);
    _learnMoreRequest = HttpClient::current().get(_learnMoreLink, [this](const HttpResponse& r) {
        // The request is over, so its id is cleared before anything could cancel it; the answer
        // itself is only logged.
        _learnMoreRequest = 0;
        Log::write("[PrivacyPolicy] learn more: " +
                   (r.ok() ? std::to_string(r.body.size()) + " bytes" : r.message));
    });
}

void PrivacyBottomBar::onOk() {
    auto& policy = PrivacyPolicy::INS();
    policy.saveAgree();
    policy.hideBar();
}

}  // namespace tov
