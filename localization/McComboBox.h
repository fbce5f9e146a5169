#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "localization/LocBtnMc.h"
#include "localization/LocComboBoxMc.h"
#include "localization/LocLanguage.h"
#include "localization/TextFieldLocField.h"
#include "platform/core/Sprite.h"

namespace tov {

class Localization;

// The language picker: a drop-up list owned by a localization manager. The box shows the
// current language; while the pointer is over the box or its list, the list of language
// buttons fades in over two ticks (and out over two once it leaves). A button picks its
// language and closes the list at once.
//
// The list is laid out against a box width of 150: language i stands in row i / columns,
// the first row at y -26 and every further row 23 higher, columns one button width apart
// (centred in the 150 with the centre alignment).
class McComboBox : public LocComboBoxMc {
public:
    using LanguagePtr = std::shared_ptr<const LocLanguage>;
    using Pick = std::function<void(const LanguagePtr&)>;

    static constexpr double kLayoutWidth = 150;
    static constexpr double kFirstRowY = -26;
    static constexpr double kRowStep = 23;
    static constexpr int kButtonNameSize = 12;
    static constexpr int kChosenNameSize = 20;
    static constexpr double kFadeStep = 0.5;
    static constexpr const char* kFallbackFlag = "gg";

    // Drawn as the shared library's LocComboBoxMc (undrawn without a library).
    McComboBox(Localization& loc, Pick onPick, int columns, std::string alignment);

    // Adds a button for a registered language, above the ones before it.
    void addLang(const LanguagePtr& lang);
    // Shows the current language's flag and name in the box.
    void redrawChosenLang(const LanguagePtr& lang);
    // The manager goes: the picker leaves the display and picks nothing any more.
    void release();

    const std::shared_ptr<Sprite>& selectPopUp() const { return _selectPopUp; }
    bool selectPopUpShow() const { return _selectPopUpShow; }
    const std::vector<std::shared_ptr<LocBtnMc>>& buttons() const { return _arrBtn; }

private:
    // Listens for frames while on the stage with a fade or names left to fit (see settled()).
    void listen();
    void rest();
    bool settled() const;
    void tick();
    void pick(const LanguagePtr& lang);
    void place(LocBtnMc& btn, std::size_t index) const;
    void listenToPointer(LocBtnMc& btn);
    // Fits up to count of the names not fitted yet, in the order the buttons came.
    void fitNames(std::size_t count);

    Localization* _loc;
    Pick _onPick;
    int _columns;
    std::string _alignment;
    std::shared_ptr<Sprite> _selectPopUp;
    bool _selectPopUpShow = false;
    std::vector<std::shared_ptr<LocBtnMc>> _arrBtn;
    std::size_t _fitted = 0;  // the first _fitted buttons have their names
    std::shared_ptr<TextFieldLocField> _chosenName;
    ListenerId _tick = 0;
};

}  // namespace tov
