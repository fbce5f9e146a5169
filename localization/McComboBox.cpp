/*
 * Runs the language picker: a box with the current language and a list of buttons that fades in
 * and out. Pointer events only set the wanted state in _selectPopUpShow; tick() moves the list
 * towards it, one step a frame, and also fits one waiting button name. listen() starts the frame
 * listener when there is something to do and rest() stops it, with settled() deciding for both. A
 * choice travels from a button through pick() to the callback given at construction, and the
 * manager reports the current language back through redrawChosenLang(). The manager must call
 * release() before it goes, because the picker keeps a plain pointer to it.
 */
#include "localization/McComboBox.h"

#include <algorithm>
#include <cmath>

#include "localization/GameLanguageList.h"
#include "localization/LanguagesComboBox.h"
#include "localization/LetterCase.h"
#include "localization/Localization.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/library/ClipRegistration.h"
#include "platform/library/Library.h"

namespace tov {
namespace {

// The holder is registered here, with the picker it shows: nothing else in the game names
// the holder's class, and a registration only runs in an object file that is linked.
const ClipRegistration<LanguagesComboBox> holderRegistration{LanguagesComboBox::kLinkage};

// Without a library or the symbol, the picker gets an empty drawing under the same linkage name,
// so it can still be built.
LinkedSymbol drawing() {
    if (auto library = Library::shared()) {
        if (auto symbol = library->linkedSymbol(LocComboBoxMc::kLinkage)) return *symbol;
    }
    return {LocComboBoxMc::kLinkage, nullptr, {}};
}

std::shared_ptr<LocBtnMc> makeButton() {
    auto library = Library::shared();
    if (library && library->has(LocBtnMc::kLinkage)) {
        if (auto btn = library->createAs<LocBtnMc>(LocBtnMc::kLinkage)) return btn;
    }
    return std::make_shared<LocBtnMc>();
}

// Fits a language's name in its own script and font.
void fitName(Localization& loc, const std::shared_ptr<TextFieldLocField>& field, const LocLanguage& lang,
             const std::string& text, int size) {
    field->field()->setLanguage(GameLanguageList::shapingOf(lang.iconLabel));
    loc.writeInArea(field, text, 1, size);
}

void showFrame(MovieClip& clip, int frame) {
    if (clip.currentFrame() != frame) clip.gotoAndStop(frame);
}

}  // namespace

// At least one column is kept, because place() divides by the number of columns.
McComboBox::McComboBox(Localization& loc, Pick onPick, int columns, std::string alignment)
    : LocComboBoxMc(drawing()),
      _loc(&loc),
      _onPick(std::move(onPick)),
      _columns(std::max(columns, 1)),
      _alignment(std::move(alignment)),
      _selectPopUp(std::make_shared<Sprite>()) {
    _selectPopUp->setAlpha(0);
    addChild(_selectPopUp);
    setButtonMode(true);
    addEventListener(MouseEvent::MOUSE_OVER, [this](Event&) {
        _selectPopUpShow = true;
        // The list is about to show, so the names still waiting are fitted now instead of one a
        // tick.
        fitNames(_arrBtn.size());
        listen();
    });
    addEventListener(MouseEvent::MOUSE_OUT, [this](Event&) {
        _selectPopUpShow = false;
        listen();
    });
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { listen(); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { rest(); });
}

void McComboBox::listen() {
    // A _tick of 0 means no listener, so repeated calls never add a second one.
    if (!_tick && isOnStage() && !settled())
        _tick = addEventListener(Event::ENTER_FRAME, [this](Event&) { tick(); });
}

void McComboBox::rest() {
    if (_tick) removeEventListener(Event::ENTER_FRAME, _tick);
    _tick = 0;
}

bool McComboBox::settled() const {
    const double alpha = _selectPopUp->alpha();
    // Visibility and alpha must both have reached their end state. A half-faded list or an
    // unfitted name keeps the frames coming.
    const bool faded =
        _selectPopUpShow ? _selectPopUp->visible() && alpha >= 1 : !_selectPopUp->visible() && alpha <= 0;
    return faded && _fitted == _arrBtn.size();
}

void McComboBox::addLang(const LanguagePtr& lang) {
    if (!lang) return;
    auto btn = makeButton();
    btn->lang = lang;
    listenToPointer(*btn);
    if (auto flag = btn->flag()) {
        // The label is looked up first so that a language without a picture gets the fallback flag
        // and a log line.
        if (flag->frameOfLabel(lang->iconLabel)) {
            flag->gotoAndStop(lang->iconLabel);
        } else {
            Log::write(std::string(LocalizationDictionary::kLogPrefix) + "flag picture is missing for \"" +
                       lang->iconLabel + "\"; the button shows \"" + kFallbackFlag + "\"");
            flag->gotoAndStop(kFallbackFlag);
        }
    }
    _arrBtn.push_back(btn);
    place(*btn, _arrBtn.size() - 1);
    // The place was computed from the button's index in _arrBtn, so its position among the
    // children does not affect the layout.
    _selectPopUp->addChildAt(btn, 0);
    listen();  // its name is fitted on a later tick
}

void McComboBox::fitNames(std::size_t count) {
    for (; count > 0 && _fitted < _arrBtn.size(); --count) {
        // The count moves on even when a button has no name field or the manager is gone;
        // otherwise settled() would stay false and the frames would never stop.
        LocBtnMc& btn = *_arrBtn[_fitted++];
        if (auto name = btn.nameField(); name && _loc)
            fitName(*_loc, name, *btn.lang, btn.lang->long_, kButtonNameSize);
    }
}

void McComboBox::listenToPointer(LocBtnMc& btn) {
    auto msk = btn.msk();
    // A button without a msk clip takes the pointer itself.
    MovieClip& area = msk ? *msk : btn;
    area.setButtonMode(true);  // the hand cursor where a mouse is used
    // The handler holds the language weakly, and one that has gone reaches pick() as null.
    std::weak_ptr<const LocLanguage> lang = btn.lang;
    area.addEventListener(MouseEvent::CLICK, [this, lang](Event&) { pick(lang.lock()); });
    area.addEventListener(MouseEvent::MOUSE_OVER, [&btn](Event&) { showFrame(btn, 2); });
    area.addEventListener(MouseEvent::MOUSE_OUT, [&btn](Event&) { showFrame(btn, 1); });
}

void McComboBox::place(LocBtnMc& btn, std::size_t index) const {
    auto columns = static_cast<std::size_t>(_columns);
    std::size_t row = index / columns;
    // This is the remainder of index / columns. With 3 columns, index 4 is row 1, column 1; with
    // buttons 40 wide and centred, left is (150 - 120) / 2 = 15, so x is 55 and y is -26 - 23 =
    // -49.
    std::size_t column = index - columns * row;
    double w = std::trunc(btn.width());
    double left = _alignment == Localization::MENU_ALIGNMENT_CENTER ? (kLayoutWidth - _columns * w) / 2 : 0;
    btn.setX(left + static_cast<double>(column) * w);
    btn.setY(kFirstRowY - static_cast<double>(row) * kRowStep);
}

void McComboBox::tick() {
    // A hidden or detached picker makes no progress but keeps its listener, so it goes on from the
    // same state later.
    if (!visible() || !parent()) return;
    fitNames(1);
    double alpha = _selectPopUp->alpha();
    if (_selectPopUpShow) {
        _selectPopUp->setVisible(true);
        if (alpha < 1) _selectPopUp->setAlpha(std::min(1.0, alpha + kFadeStep));
    } else {
        // alpha is updated along with the sprite, so the next line hides the list in the same tick
        // that reaches 0: from 1 to 0.5, then to 0 and hidden.
        if (alpha > 0) _selectPopUp->setAlpha(alpha = std::max(0.0, alpha - kFadeStep));
        if (alpha <= 0) _selectPopUp->setVisible(false);
    }
    showFrame(*this, _selectPopUp->visible() ? 2 : 1);
    // Nothing left to fade or fit: no frames until the pointer or a new language brings some.
    if (settled()) rest();
}

void McComboBox::pick(const LanguagePtr& lang) {
    // release() empties the callback, so a late click ends here.
    if (!lang || !_onPick) return;
    _onPick(lang);
    _selectPopUp->setAlpha(0);
    _selectPopUp->setVisible(false);
    _selectPopUpShow = false;
}

void McComboBox::redrawChosenLang(const LanguagePtr& lang) {
    if (!lang) return;
    // Unlike a button, the box has no fallback picture: it keeps the flag it shows when the label
    // is unknown.
    if (auto flag = this->flag(); flag && flag->frameOfLabel(lang->iconLabel))
        flag->gotoAndStop(lang->iconLabel);
    if (!_chosenName) {
        if (auto field = txt()) _chosenName = std::make_shared<TextFieldLocField>(field);
    }
    if (!_chosenName || !_loc) return;
    // The field is reused for each language, so y goes back to 0 and a shift left by an earlier
    // name cannot carry over.
    _chosenName->setY(0);
    fitName(*_loc, _chosenName, *lang, LetterCase::apply(lang->long_, LetterCase::CASE_UP, lang->short_),
            kChosenNameSize);
}

void McComboBox::release() {
    _loc = nullptr;
    _onPick = nullptr;
    // Removal comes last, since it may drop the reference that keeps the picker alive; no member
    // is used after it.
    if (auto* holder = parent()) holder->removeChild(this);
}

}  // namespace tov
