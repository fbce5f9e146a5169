/*
 * Provides fakes for what the popup interpreter works with: clips, elements, the stage and the
 * consent host. They keep their state in plain public members, and clips and elements also bind
 * parts of it as script properties, so a test can compare what a script did with what it reads.
 * FakeStage makes and records the elements, and runs frames when told to. An element's commands go
 * back into the interpreter through CtrlEU::INS, while FakeHost stores what is saved and counts
 * calls.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "privacy/CtrlEU.h"
#include "privacy/IConsentHost.h"
#include "privacy/IPopupEnterFramable.h"
#include "privacy/IPopupStage.h"
#include "privacy/ScriptProperties.h"

namespace tov::testing {

// A clip with a timeline of `frames` frames and labels, and a scaleX.
class FakeClip : public ScriptProperties {
public:
    // The bound lambdas hold this, so the clip must stay at its address for as long as its
    // properties are in use.
    explicit FakeClip(int frames = 1, std::map<std::string, int> labels = {})
        : frames(frames), labels(std::move(labels)) {
        bindNumber(
            "scaleX", [this] { return scaleX; }, [this](double v) { scaleX = v; });
    }
    bool gotoFrame(const FrameRef& f, bool play) override {
        // A positive number wins over a label, and an unknown label becomes 0, which the range
        // check refuses. With 3 frames, number 4 fails and the label "wrong" set at 2 succeeds. A
        // refused step changes neither frame nor playing.
        const int target = f.number > 0 ? f.number : (labels.count(f.label) ? labels.at(f.label) : 0);
        if (target < 1 || target > frames) return false;
        frame = target;
        playing = play;
        return true;
    }
    int frames;
    std::map<std::string, int> labels;
    int frame = 1;
    bool playing = true;
    double scaleX = 1;
};

// An element with a few typed properties, the three command hooks and a child clip "mc".
class FakeElement : public ScriptProperties, public IPopupEnterFramable {
public:
    explicit FakeElement(std::string name)
        : name(std::move(name)), mc(std::make_shared<FakeClip>(3, std::map<std::string, int>{{"wrong", 2}})) {
        bindNumber(
            "x", [this] { return x; }, [this](double v) { x = v; });
        bindNumber(
            "y", [this] { return y; }, [this](double v) { y = v; });
        bindNumber(
            "scaleX", [this] { return scaleX; }, [this](double v) { scaleX = v; });
        bindNumber(
            "scaleY", [this] { return scaleY; }, [this](double v) { scaleY = v; });
        bindBool(
            "visible", [this] { return visible; }, [this](bool v) { visible = v; });
        bindBool(
            "clicked", [this] { return clicked; }, [this](bool v) { clicked = v; });
        bindWhole(
            "textSize", [this] { return textSize; }, [this](int v) { textSize = v; });
        bindText(
            "text", [this] { return text; }, [this](const std::string& v) { text = v; });
        // Without a getter, onPress can be set by a script, while the commands are kept for
        // press() to run.
        bindText("onPress", nullptr, [this](const std::string& v) { onPress = v; });
        bindText(
            "onEf", [this] { return ef; }, [this](const std::string& v) { ef = v; });
        // Setting onStart runs its commands at once and stores nothing, so they act while the
        // entry is still being applied.
        bindText("onStart", nullptr, [](const std::string& v) {
            if (CtrlEU::INS) CtrlEU::INS->parseCmdList(v);
        });
        bindChild("mc", [this] { return mc; });
    }
    // A count, not a flag, so that a test can tell one disposal from two.
    void dispose() override { ++disposed; }
    IScriptObject& script() override { return *this; }
    std::string onEf() const override { return ef; }
    void setOnEf(const std::string& commands) override { ef = commands; }

    void press() {
        // The flag is set before the commands run, so they already see clicked as true.
        clicked = true;
        if (CtrlEU::INS && !onPress.empty()) CtrlEU::INS->parseCmdList(onPress);
    }

    std::string name;
    std::shared_ptr<FakeClip> mc;
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
    bool visible = true, clicked = false;
    int textSize = 0;
    std::string text, onPress, ef;
    int disposed = 0;
};

class FakeStage : public IPopupStage {
public:
    FakeStage()
        : box(std::make_shared<FakeElement>("curPopUp")), consentButton(std::make_shared<FakeClip>()) {
        // The button starts at scale 0, as a test can also see on the real stage.
        consentButton->scaleX = 0;
        controllerClip.bindChild("btnMainConsent", [this] { return consentButton; });
    }
    std::shared_ptr<IPopupElement> container() override { return box; }
    IScriptObject& controller() override { return controllerClip; }
    std::shared_ptr<IPopupElement> makeElement(PopupElementKind kind, const std::string& name) override {
        auto e = std::make_shared<FakeElement>(name);
        // made and kinds grow together, so an index refers to the same element in both.
        made.push_back(e);
        kinds.push_back(kind);
        return e;
    }
    void showCover() override { coverShown = true; }
    void hideCover() override { coverShown = false; }
    void startFrames(std::function<void()> t) override { tick = std::move(t); }
    void stopFrames() override { tick = nullptr; }

    void frames(int n) {
        // Testing tick on each turn means that no call is made before startFrames or once the
        // frames are stopped.
        for (int i = 0; i < n && tick; ++i) tick();
    }
    std::shared_ptr<FakeElement> shown(const std::string& name) const {
        // Elements stay in made after their popup closes, so the search runs from the newest back.
        // Of two with the same name, the later one is returned.
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if ((*it)->name == name) return *it;
        }
        return nullptr;
    }

    std::shared_ptr<FakeElement> box;
    std::shared_ptr<FakeClip> consentButton;
    ScriptProperties controllerClip;
    std::vector<std::shared_ptr<FakeElement>> made;
    std::vector<PopupElementKind> kinds;
    bool coverShown = false;
    std::function<void()> tick;
};

class FakeHost : public IConsentHost {
public:
    // Until something has been saved or a test fills the field, this gives an empty optional, as
    // on a first start.
    std::optional<PopupValueTable::Entries> loadLevel() override { return storedLevel; }
    std::optional<std::string> loadDefaultSettingsData() override { return storedScript; }
    void saveLevel(const PopupValueTable& table) override {
        storedLevel = table.entries();
        // Counts saved tables; saving the settings script does not raise it.
        ++saves;
    }
    void saveDefaultSettingsData(const std::string& script) override { storedScript = script; }
    void allFormsClosed() override { ++formsClosed; }
    void showPrivacy() override { ++privacyShown; }
    double popupSize() const override { return size; }
    double screenAspect() const override { return aspect; }

    std::optional<PopupValueTable::Entries> storedLevel;
    std::optional<std::string> storedScript;
    int saves = 0, formsClosed = 0, privacyShown = 0;
    double size = 1, aspect = 1280.0 / 768.0;
};

}  // namespace tov::testing
