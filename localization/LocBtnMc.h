#pragma once
#include <memory>

#include "localization/LocLanguage.h"
#include "localization/TextFieldLocField.h"
#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "platform/render/TextField.h"

namespace tov {

// One language button of the picker: frame 1 normal, frame 2 under the pointer; the native
// name in `txt`, the area that takes the pointer `msk`, the flag clip `flag`, and the
// language it stands for.
class LocBtnMc : public MovieClip {
public:
    static constexpr const char* kLinkage = "LocBtnMc";

    explicit LocBtnMc(const LinkedSymbol& symbol);
    // A button without a drawing, for a picker whose library has none.
    LocBtnMc() = default;

    std::shared_ptr<const LocLanguage> lang;

    std::shared_ptr<TextField> txt() const { return getChild<TextField>("txt"); }
    std::shared_ptr<MovieClip> msk() const { return getChild<MovieClip>("msk"); }
    std::shared_ptr<MovieClip> flag() const { return getChild<MovieClip>("flag"); }
    // The name field as text placement sees it; one per button, so re-fits reach the same record.
    std::shared_ptr<TextFieldLocField> nameField();

private:
    std::shared_ptr<TextFieldLocField> _nameField;
};

}  // namespace tov
