/*
 * Fills the text field of a label clip with the localized word that its plan gives for the current
 * frame. The linkage name selects the plan, and each planned frame gets a script that calls
 * enter(). When the clip is already under the root, place() writes the text through an adapter for
 * the field; otherwise the key waits until the clip is added to the stage.
 */
#include "stages/LabelClip.h"

#include <utility>

#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/library/ClipRegistration.h"
#include "stages/GameRoot.h"

namespace tov {
namespace {

using Keys = LocalizationGAMETITLE;

LabelClip::Plan button(const char* key, int lines) {
    return {"playBt", lines, {{1, key}}, true};
}

const std::map<std::string, LabelClip::Plan>& plans() {
    static const std::map<std::string, LabelClip::Plan> table = {
        {"PlayLabel", button(Keys::IDS_TR_PLAY, 2)},
        {"NextLabel", button(Keys::IDS_TR_NEXT, 2)},
        {"NextLabelTall", button(Keys::IDS_TR_NEXT, 3)},
        {"MoreGamesLabel", button(Keys::IDS_TR_MORE_GAMES, 2)},
        {"MoreGamesLabelAlt", button(Keys::IDS_TR_MORE_GAMES, 2)},
        {"MoreGamesLabelTall", button(Keys::IDS_TR_MORE_GAMES, 3)},
        {"ReplayLabel", button(Keys::IDS_TR_REPLAY, 2)},
        {"SaveLabel", button(Keys::IDS_TR_SAVE, 2)},
        {"PrintLabel", button(Keys::IDS_TR_PRINT, 2)},
        {"ShowLabel", button(Keys::IDS_TR_SHOW, 2)},
        {"ResetLabel", button(Keys::IDS_TR_RESET, 3)},
        {"PraiseLabel",
         {"txt",
          2,
          {{1, Keys::IDS_TR_AWESOME},
           {2, Keys::IDS_TR_EXCELLENT},
           {3, Keys::IDS_TR_AMAZING},
           {4, Keys::IDS_TR_FABULOUS},
           {5, Keys::IDS_TR_FANTASTIC},
           {6, Keys::IDS_TR_GREAT_JOB}},
          true}},
        {"WellDoneLabel", {"txt", 2, {{1, Keys::IDS_TR_WELL_DONE}}, false}},
    };
    return table;
}

// The linkage name serves both as the registered string and as part of the variable's name. The
// field given here must match the one in the label's plan, since place() looks it up by the plan's
// name.
#define TOV_LABEL(linkage, fieldName) \
    const ClipRegistration<LabelClip> linkage##Registration{#linkage, {.children = {fieldName}}};
TOV_LABEL(PlayLabel, "playBt")
TOV_LABEL(NextLabel, "playBt")
TOV_LABEL(NextLabelTall, "playBt")
TOV_LABEL(MoreGamesLabel, "playBt")
TOV_LABEL(MoreGamesLabelAlt, "playBt")
TOV_LABEL(MoreGamesLabelTall, "playBt")
TOV_LABEL(ReplayLabel, "playBt")
TOV_LABEL(SaveLabel, "playBt")
TOV_LABEL(PrintLabel, "playBt")
TOV_LABEL(ShowLabel, "playBt")
TOV_LABEL(ResetLabel, "playBt")
TOV_LABEL(PraiseLabel, "txt")
TOV_LABEL(WellDoneLabel, "txt")
#undef TOV_LABEL

}  // namespace

// The pointer stays valid for the whole run because the table is a constant static, which lets
// each clip keep it.
const LabelClip::Plan* LabelClip::planOf(const std::string& linkage) {
    auto it = plans().find(linkage);
    return it == plans().end() ? nullptr : &it->second;
}

LabelClip::LabelClip(const LinkedSymbol& symbol) : MovieClip(symbol.timeline, symbol.factory) {
    _plan = planOf(symbol.linkage);
    if (!_plan) {
        Log::write("[Stages] no label plan for \"" + symbol.linkage + "\"");
        return;
    }
    for (const auto& [entryFrame, entryKey] : _plan->keys) {
        addFrameScript(entryFrame, [this, frame = entryFrame, key = entryKey] {
            // Only frame 1 can stop the clip here; the later words of PraiseLabel do not halt it
            // by themselves.
            if (frame == 1 && _plan->stopsOnFirst) stop();
            enter(key);
        });
    }
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        // Taking the key out clears it, so being added again does not place the same key twice.
        std::string key = std::exchange(_waitingKey, {});
        // A key waits only for the frame it belongs to; a clip sent on meanwhile places its own.
        if (!key.empty() && currentFrame() == _waitingFrame) place(key);
    });
}

void LabelClip::enter(const std::string& key) {
    // Built inside a screen that is not on the root yet: the text goes in once it is.
    if (!GameRoot::of(*this)) {
        // One key waits at a time: a later frame entered before the root is reached overwrites the
        // earlier key and frame.
        _waitingKey = key;
        _waitingFrame = currentFrame();
        return;
    }
    _waitingKey.clear();
    place(key);
}

void LabelClip::place(const std::string& key) {
    GameRoot* root = GameRoot::of(*this);
    auto field = getChild<TextField>(_plan->field);
    // A missing field is logged, while a missing root alone ends the call silently.
    if (!root || !field) {
        if (!field)
            Log::write("[Stages] label \"" + name() + "\" has no text field \"" + _plan->field + "\"");
        return;
    }
    root->locTx(adapterFor(field), key, _plan->maxLine, true, Localization::CASE_UP);
}

std::shared_ptr<TextFieldLocField> LabelClip::adapterFor(const std::shared_ptr<TextField>& field) {
    // One adapter per field object: coming back to a frame with the same field hands locTx the
    // same adapter, while a field with a new uid gets its own.
    auto& adapter = _adapters[field->uid()];
    if (!adapter) adapter = std::make_shared<TextFieldLocField>(field);
    return adapter;
}

}  // namespace tov
