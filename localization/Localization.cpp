/*
 * Keeps one language current and fits its texts into fields. A change of language runs through
 * makeCurrent, which replaces the dictionary, places the recorded texts again and then tells the
 * listener. locText looks up a key and leaves the fitting to writeInArea, which also takes ready
 * strings. Each of the two has its own list of weakly held fields, with the settings of the first
 * placement, so that a later fit starts from the first size and not from one already shrunk.
 * Languages must be registered before the start language is chosen.
 */
#include "localization/Localization.h"

#include <algorithm>
#include <cctype>

#include "localization/GameLanguageList.h"
#include "localization/McComboBox.h"
#include "localization/TextFitter.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/MouseEvent.h"
#include "platform/core/MovieClip.h"
#include "platform/device/Device.h"
#include "platform/render/TextEngine.h"
#include "platform/storage/SharedObject.h"

namespace tov {
namespace {

constexpr int kMinLines = 1;
constexpr int kMaxLines = 999;
// As a size argument this means the field's own font size.
constexpr int kUnsetSize = -1;
constexpr int kSizeWhenNegative = 30;

int clampLines(int maxLine) {
    return std::clamp(maxLine, kMinLines, kMaxLines);
}

// The field's font size as a whole number; a text of mixed sizes counts as 0.
int wholeSize(const LocField& tf) {
    return static_cast<int>(tf.fontSize().value_or(0));
}

// Gives an empty string when the storage, the field or a string value in it is absent; the caller
// then turns to the device language.
std::string storedChoice() {
    auto stored = SharedObject::getLocal(Localization::kStorageName);
    if (!stored) return {};
    auto found = stored->data.find(Localization::kStorageField);
    if (found == stored->data.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

void storeChoice(const std::string& shortCode) {
    auto stored = SharedObject::getLocal(Localization::kStorageName);
    if (!stored) return;
    stored->data[Localization::kStorageField] = shortCode;
    stored->flush();
}

// Moves the field so that its text is centred on centre; r corrects for a squeezed parent.
void centreOn(LocField& tf, double centre) {
    // The text height must already be that of the final text and size. With centre 100, height 40
    // and ratio 1, y becomes -2 + 100 - 20 = 78.
    tf.setY(-2 + centre - tf.textHeight() * tf.scaleRatio() / 2);
}

}  // namespace

Localization::Localization(int columns, std::string alignment)
    : Localization(Flavour{"[Localization v1.73]"}, columns, std::move(alignment)) {}

Localization::Localization(const Flavour& flavour, int columns, std::string alignment)
    : _columns(columns), _alignment(std::move(alignment)) {
    Log::write(flavour.trace);
    _sizeAdditive = {{"SV", -2}, {"FR", -1}, {"PL", -1}};
    if (!flavour.picker) return;
    _picker = std::make_shared<McComboBox>(
        *this, [this](const LanguagePtr& lang) { changeLang(lang); }, _columns, _alignment);
    _picker->addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { redrawAreas(); });
}

Localization::~Localization() {
    // Screens can share the picker and keep it longer than this manager, whose address its
    // callbacks hold.
    if (_picker) _picker->release();
}

// An entry of a field that is gone would keep the field's memory (allocated with its count)
// for as long as the list lives.
template <typename Record>
void Localization::forgetGone(std::vector<Placed<Record>>& list) {
    std::erase_if(list, [](const Placed<Record>& placed) { return placed.field.expired(); });
}

// Compares ownership and not addresses, which also works for a field that is gone. Two separate
// LocField objects around one text field count as two fields. The pointer returned is good only
// until the list next grows or shrinks.
template <typename Record>
Localization::Placed<Record>* Localization::find(std::vector<Placed<Record>>& list, const FieldPtr& tf) {
    for (auto& placed : list) {
        if (!placed.field.owner_before(tf) && !tf.owner_before(placed.field)) return &placed;
    }
    return nullptr;
}

void Localization::addLanguage(const PackagedTable& table, std::string iconLabel, std::string shortCode,
                               std::string longName) {
    _arrLang.push_back(std::make_shared<const LocLanguage>(
        LocLanguage{table.readText(), std::move(iconLabel), std::move(shortCode), std::move(longName)}));
    if (_picker) _picker->addLang(_arrLang.back());
}

void Localization::loadCookiesOrUseOSlangOrSetDefault() {
    if (_arrLang.empty()) return;
    const Device& device = Device::current();
    // A language the player gave for this run wins, and leaves the stored choice as it is.
    std::string code = device.languageGiven() ? device.language() : storedChoice();
    // Reached with an empty code when nothing usable was stored.
    if (code.empty()) code = device.language();
    code = GameLanguageList::shortCodeOf(std::move(code));
    // The last registered match wins, as in GameLanguageList::find: with that list, AR chooses ar
    // and not es_ar.
    auto match = std::find_if(_arrLang.rbegin(), _arrLang.rend(),
                              [&](const auto& lang) { return lang->short_ == code; });
    // A full label is more exact than a short code, so it is tried first: "es-AR" finds es_ar.
    // With no such label the short code decides, and after it the first language.
    LanguagePtr chosen = device.languageGiven() ? languageLabelled(device.givenCode()) : nullptr;
    if (!chosen) chosen = match != _arrLang.rend() ? *match : _arrLang.front();
    makeCurrent(chosen, !device.languageGiven());
}

// The entry whose flag label is this code ("es_ar", "en_us"; any case, '-' for '_'): the one
// way to name an entry that shares its short code with another.
Localization::LanguagePtr Localization::languageLabelled(std::string code) const {
    for (char& c : code) c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto match = std::find_if(_arrLang.begin(), _arrLang.end(),
                              [&](const auto& lang) { return lang->iconLabel == code; });
    return match != _arrLang.end() ? *match : nullptr;
}

void Localization::changeLang(const LanguagePtr& lang) {
    makeCurrent(lang, true);
}

void Localization::makeCurrent(const LanguagePtr& lang, bool remember) {
    if (!lang) return;
    // Set before any text is placed, because the case mapping and the size adjustment read it.
    _langNow = lang;
    if (remember) storeChoice(lang->short_);
    parseAndFillDic(lang->strFile);
    // The picker's manager is the one the player's choice goes through: the game's text is
    // shaped, and its CJK face chosen, in that language.
    auto tag = GameLanguageList::shapingOf(lang->iconLabel);
    if (_picker && !tag.empty()) TextEngine::setLanguage(tag);
    // Comes after the new dictionary and shaping language, since the texts are looked up and
    // fitted again here.
    redrawFieldsText();
    if (_picker) _picker->redrawChosenLang(lang);
    if (changeLangEvent) changeLangEvent();
}

int Localization::sizeAdditive() const {
    if (!_langNow) return 0;
    auto found = _sizeAdditive.find(_langNow->short_);
    return found == _sizeAdditive.end() ? 0 : found->second;
}

// A field with a record is placed from that record, and the key and settings of the later call are
// ignored. A field first placed with setY false gets an entry without a record, so each call uses
// its own arguments and a change of language passes it by.
void Localization::locText(const FieldPtr& tf, const std::string& dicKey, int maxLine, bool setY,
                           const std::string& toCase, bool toCenter) {
    if (!_langNow || !tf) return;
    // One above the field's size, and writeInArea adds one more when it has no record of the
    // field: a field of size 20 is fitted from 22.
    int largest = wholeSize(*tf) + 1;
    auto* placed = find(_redrawList, tf);
    if (placed) {
        setY = false;
    } else {
        forgetGone(_redrawList);
        _redrawList.push_back({tf, std::nullopt});
        placed = &_redrawList.back();
    }
    FieldRecord use{dicKey, 0, maxLine, toCase, largest, toCenter};
    if (setY) {
        // Taken from the box before the text is written, and cut to a whole number: y 10.5 and
        // height 30 give 25.
        use.centre = static_cast<int>(tf->y() + tf->height() / 2);
        use.maxLine = clampLines(maxLine);
        placed->record = use;
    } else if (placed->record) {
        use = *placed->record;
    }
    auto text = getTxt(use.key);
    // A missing or empty text shows its key between exclamation marks, so the gap can be seen on
    // screen.
    std::string shown = text && !text->empty() ? *text : "!!!" + use.key + "!!!";
    shown = LetterCase::apply(shown, use.toCase, _langNow->short_);
    // Centring is turned off here because the next step does it with the centre recorded in this
    // list.
    writeInArea(tf, shown, use.maxLine, use.size, false, false, true);
    if (use.toCenter) centreOn(*tf, use.centre);
}

// Fits and writes a string. Only a field's first direct call with setY true makes a record; later
// calls take their line limit, start size and centring from it and only the string from the
// caller. A call from locText adds no entry, but follows a record that is already there.
void Localization::writeInArea(const FieldPtr& tf, const std::string& str, int maxLine, int size,
                               bool toCenter, bool setY, bool fromLoc) {
    if (!tf) return;
    auto* placed = find(_redrawListAreas, tf);
    if (!placed && !fromLoc) {
        forgetGone(_redrawListAreas);
        _redrawListAreas.push_back({tf, std::nullopt});
        placed = &_redrawListAreas.back();
    } else {
        setY = false;
    }
    AreaRecord use{
        {}, tf->y() + tf->height() / 2, maxLine, (size == kUnsetSize ? wholeSize(*tf) : size) + 1, toCenter};
    if (!setY && placed && placed->record) use = *placed->record;
    // A given size of -5 has become -4 by now and so starts at 30; a text of mixed sizes counts as
    // 0 and starts at 1.
    int start = use.size < 0 ? kSizeWhenNegative : use.size;
    // A limit outside 1..999 could let a word that was cut for being too wide be accepted.
    use.maxLine = clampLines(use.maxLine);

    auto fitted = TextFitter::fit(*tf, str, use.maxLine, start, TextFitter::widthFactor(tf->scaleRatio()));
    tf->setText(std::move(fitted.text));
    // The language's adjustment comes after the fit: a text fitted at 20 is shown at 18 in SV.
    tf->setBoldSize(fitted.size + sizeAdditive());
    // setY is still true only where the entry was just added, so placed is not null here.
    if (setY) {
        use.text = tf->text();
        placed->record = use;
    }
    if (use.toCenter) centreOn(*tf, use.centre);
}

void Localization::lcTxt(const FieldPtr& tf, const std::string& dicKey, int maxLine,
                         const std::string& toCase) {
    locText(tf, dicKey, maxLine, true, toCase, true);
}

void Localization::mcToBtn(const std::shared_ptr<MovieClip>& mc) {
    if (!mc) return;
    std::erase_if(_buttons, [](const auto& button) { return button.expired(); });
    // The set compares ownership, so a second call for the same clip stops here and adds no second
    // pair of listeners.
    if (!_buttons.insert(mc).second) return;
    mc->setButtonMode(true);
    mc->setUseHandCursor(true);
    mc->setMouseChildren(false);
    // The clip keeps its listeners, so a strong pointer inside them would keep the clip alive for
    // good.
    std::weak_ptr<MovieClip> weak = mc;
    auto show = [weak](int frame) {
        return [weak, frame](Event&) {
            if (auto clip = weak.lock()) clip->gotoAndStop(frame);
        };
    };
    mc->addEventListener(MouseEvent::MOUSE_OVER, show(2));
    mc->addEventListener(MouseEvent::MOUSE_OUT, show(1));
}

void Localization::redrawFieldsText() {
    // Runs backwards so that erasing an entry does not shift those still to come. locText finds
    // the field already listed and therefore leaves the list's length alone during the loop.
    for (auto i = _redrawList.size(); i-- > 0;) {
        auto tf = _redrawList[i].field.lock();
        if (!tf) {
            _redrawList.erase(_redrawList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A field first placed without taking its settings has nothing to be placed again from.
        if (_redrawList[i].record) locText(tf, "", 0, false);
    }
    redrawAreas();
}

void Localization::redrawAreas() {
    for (auto i = _redrawListAreas.size(); i-- > 0;) {
        auto tf = _redrawListAreas[i].field.lock();
        if (!tf) {
            _redrawListAreas.erase(_redrawListAreas.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The words stay those the field shows now; only the fit is done again, as the size
        // adjustment may have changed with the language.
        if (_redrawListAreas[i].record) writeInArea(tf, tf->text(), 0, kUnsetSize);
    }
}

std::shared_ptr<McComboBox> Localization::mcComboBox() {
    redrawFieldsText();
    return _picker;
}

// Leaves the list of locText alone, so a text placed by key still follows the language. The next
// direct writeInArea call records the field afresh, with the box and size it has then.
void Localization::removeFieldFromRedrawList(const FieldPtr& tf) {
    std::erase_if(_redrawListAreas, [&](const auto& placed) {
        return !placed.field.owner_before(tf) && !tf.owner_before(placed.field);
    });
}

}  // namespace tov
