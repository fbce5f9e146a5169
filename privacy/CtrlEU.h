#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "privacy/IConsentHost.h"
#include "privacy/IPopupStage.h"
#include "privacy/PopupSyntax.h"
#include "privacy/PopupValueTable.h"
#include "privacy/PopupWorkBudget.h"

namespace tov {

// The consent popup interpreter. It reads a popup script, builds its popups out of
// elements, runs the scripts' commands (at a popup's start, at presses and every frame)
// and keeps the value table that holds the consent answers. goto=game ends the flow and
// hands over to the consent controller through IConsentHost.
class CtrlEU {
public:
    // The single instance; elements hand their command texts to it.
    static inline CtrlEU* INS = nullptr;
    // Used when no script has been stored yet.
    static const std::string kBuiltInScript;
    // Name of the stored consent record.
    static constexpr std::string_view storageName = "kelEU";
    // Deepest nesting of command lists (if-blocks, popups started from commands).
    static constexpr int kMaxDepth = 32;
    // Work allowed to one press, frame, parse or call from outside (PopupWorkBudget), counted in
    // characters of command text and popup bodies handled, each once, and kElementCost per element
    // made: no more than the shortest element's text ("txt_a:{}"). A script without loops costs at
    // most kWorkPerByte times its size (top-level commands, popup bodies, their commands, their
    // elements), so each script gets that much, and at least kMinWork: it runs to its end, while
    // popups that start each other run out of it.
    static constexpr std::size_t kScriptBytes = std::size_t{1} << 20;  // the largest script answer
    static constexpr std::size_t kElementCost = 8;
    static constexpr std::size_t kWorkPerByte = 4;
    static constexpr std::size_t kMinWork = std::size_t{256} << 10;

    CtrlEU(IConsentHost& host, std::shared_ptr<IPopupStage> stage, bool loadPrev = true);
    ~CtrlEU();
    CtrlEU(const CtrlEU&) = delete;
    CtrlEU& operator=(const CtrlEU&) = delete;

    void parse(const std::string& script);
    // Runs the stored script over the stored answer. Without a stored script the built-in one
    // runs, and it only adds the values the stored answer lacks.
    void parseStored();
    // Runs a command text. A failing command is logged and stops the rest of that text.
    void parseCmdList(std::string_view text);
    void parseCmd(std::string_view text);
    static std::vector<PopupSyntax::Entry> parseObj(std::string_view text) {
        return PopupSyntax::parseObj(text);
    }
    PopupValue getVal(std::string_view name) const { return dicVal.get(name); }
    void setVal(std::string_view name, const PopupValue& value) { dicVal.set(name, value); }
    void gotoPopup(const std::string& name);

    // Press handlers of the two main buttons.
    void pressBtnMainPrivacy();
    void pressBtnMainConsent();

    bool isParsed() const { return _parsed; }
    bool isFramePassRunning() const { return _framePass; }
    // How many times goto=game has ended the flow.
    std::uint64_t flowEnds() const { return _flowEnds; }
    const std::vector<PopupSyntax::Entry>& popupGroup() const { return _popupGroup; }
    // A registered element of the current popup ("this" is the container), or null.
    std::shared_ptr<IPopupElement> element(std::string_view name) const;
    std::vector<std::string> registeredNames() const;

    std::string defaultSettingsData;
    double aspectStageWH = 1;
    PopupValueTable dicVal;

private:
    static std::optional<PopupElementKind> kindOf(std::string_view elementName);
    // Runs body as one piece of work from outside (one budget scope): failures are logged and stop it.
    template <class F>
    void run(F&& body);
    void showPopup(const std::string& name);
    // A command list one level deeper (an if-block, an element's commands); past kMaxDepth it is
    // dropped and logged, and the text around it goes on.
    void runList(std::string_view text);
    void runPieces(std::string_view text);
    void runCmd(std::string_view text);
    void runSimple(std::string_view text);
    void runStatic(std::string_view target, std::string_view word);
    void assign(std::string_view target, const PopupValue& value);
    PopupValue operand(std::string_view word);
    bool holds(std::string_view condition);
    void applyTopLevel(std::string_view params, std::string_view groupPart);
    void fitToScreen();
    void buildElements(const std::string& body);
    void removeCurrentPopup();
    void runFramePass();
    void framePass();
    void endFlow();
    void close();

    IConsentHost& _host;
    std::shared_ptr<IPopupStage> _stage;
    std::vector<PopupSyntax::Entry> _popupGroup;
    std::map<std::string, std::shared_ptr<IPopupElement>, std::less<>> _registry;
    bool _parsed = false;
    bool _scriptStored = false;
    bool _framePass = false;
    std::uint64_t _popupGeneration = 0;  // changes whenever the current popup is removed
    std::uint64_t _flowEnds = 0;
    int _depth = 0;
    PopupWorkBudget _work{kMinWork};
};

}  // namespace tov
