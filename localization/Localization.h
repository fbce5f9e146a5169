#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "localization/LetterCase.h"
#include "localization/LocField.h"
#include "localization/LocLanguage.h"
#include "localization/LocalizationDictionary.h"

namespace tov {

class McComboBox;
class MovieClip;

// The localization manager: the registered languages, the current one (remembered in the
// storage object "localization", field "loc"), its table as the dictionary, and placement of
// localized texts that shrinks and wraps each text to fit its field. Every placement is kept
// on record so that a change of language places every text again.
//
// Subclasses register their languages, choose the start language and set the reserve.
class Localization : public LocalizationDictionary {
public:
    using FieldPtr = std::shared_ptr<LocField>;
    using LanguagePtr = std::shared_ptr<const LocLanguage>;

    static constexpr const char* CASE_UP = LetterCase::CASE_UP;
    static constexpr const char* CASE_LOW = LetterCase::CASE_LOW;
    static constexpr const char* CASE_NO = LetterCase::CASE_NO;
    static constexpr const char* CASE_UP_FIRST = LetterCase::CASE_UP_FIRST;
    static constexpr const char* CASE_UP_FIRST_ALL = LetterCase::CASE_UP_FIRST_ALL;
    static constexpr const char* MENU_ALIGNMENT_LEFT = "menuAlignmentLeft";
    static constexpr const char* MENU_ALIGNMENT_CENTER = "menuAlignmentCenter";
    static constexpr const char* kStorageName = "localization";
    static constexpr const char* kStorageField = "loc";

    explicit Localization(int columns = 3, std::string alignment = MENU_ALIGNMENT_CENTER);
    ~Localization() override;

    // Stored choice, else the device language, else the first language; made current.
    void loadCookiesOrUseOSlangOrSetDefault();

    void locText(const FieldPtr& tf, const std::string& dicKey, int maxLine = 3, bool setY = true,
                 const std::string& toCase = CASE_NO, bool toCenter = true);
    void writeInArea(const FieldPtr& tf, const std::string& str, int maxLine = 1, int size = -1,
                     bool toCenter = true, bool setY = true, bool fromLoc = false);
    void lcTxt(const FieldPtr& tf, const std::string& dicKey, int maxLine = 3,
               const std::string& toCase = CASE_NO);
    // Makes a two-frame clip a button once: hand cursor, frame 2 under the pointer.
    void mcToBtn(const std::shared_ptr<MovieClip>& mc);

    void redrawFieldsText();
    void redrawAreas();

    // Font size change of the current language (0 while none is current).
    int sizeAdditive() const;
    const LanguagePtr& langNow() const { return _langNow; }
    const std::vector<LanguagePtr>& languages() const { return _arrLang; }
    // The language picker's layout: flag columns and alignment.
    int pickerColumns() const { return _columns; }
    const std::string& pickerAlignment() const { return _alignment; }
    // Places every recorded text again, then hands out the picker (null for a manager
    // without one) for a screen to show.
    std::shared_ptr<McComboBox> mcComboBox();

    // Called after every change of language.
    std::function<void()> changeLangEvent;

protected:
    struct Flavour {
        std::string trace;   // the start-up log line
        bool picker = true;  // whether the manager has a language picker
    };
    Localization(const Flavour& flavour, int columns, std::string alignment);

    void addLanguage(const PackagedTable& table, std::string iconLabel, std::string shortCode,
                     std::string longName);
    // Makes lang current: stored, parsed, every recorded text placed again.
    void changeLang(const LanguagePtr& lang);
    // Takes a field off the list that area fitting re-fits; unknown fields are ignored.
    void removeFieldFromRedrawList(const FieldPtr& tf);

private:
    // Makes lang current: parsed, every recorded text placed again; remembered as the
    // player's choice when remember is true.
    void makeCurrent(const LanguagePtr& lang, bool remember);
    LanguagePtr languageLabelled(std::string code) const;

    struct FieldRecord {
        std::string key;
        int centre = 0;
        int maxLine = 1;
        std::string toCase;
        int size = 0;
        bool toCenter = true;
    };
    struct AreaRecord {
        std::string text;
        double centre = 0;
        int maxLine = 1;
        int size = 0;
        bool toCenter = true;
    };
    template <typename Record>
    struct Placed {
        std::weak_ptr<LocField> field;
        std::optional<Record> record;
    };
    template <typename Record>
    static Placed<Record>* find(std::vector<Placed<Record>>& list, const FieldPtr& tf);
    template <typename Record>
    static void forgetGone(std::vector<Placed<Record>>& list);

    int _columns;
    std::string _alignment;
    std::vector<LanguagePtr> _arrLang;
    LanguagePtr _langNow;
    std::map<std::string, int> _sizeAdditive;
    std::vector<Placed<FieldRecord>> _redrawList;
    std::vector<Placed<AreaRecord>> _redrawListAreas;
    std::set<std::weak_ptr<MovieClip>, std::owner_less<std::weak_ptr<MovieClip>>> _buttons;
    std::shared_ptr<McComboBox> _picker;
};

}  // namespace tov
