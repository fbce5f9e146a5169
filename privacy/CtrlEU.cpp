/*
 * Runs popup scripts. parse cuts a script at "popup_group" into top-level settings, applied at
 * once, and popup bodies that are kept until one is shown. Calls from outside, presses and frames
 * pass through run, which opens the work budget and catches failures. A command text is cut into
 * single commands that assign values, test conditions or switch popups. A switch can come while a
 * popup is still being built or its frame commands run, so those loops compare _popupGeneration
 * and stop when it has changed.
 */
#include "privacy/CtrlEU.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "privacy/CommandText.h"
#include "privacy/IPopupEnterFramable.h"
#include "privacy/PropertyPath.h"

namespace tov {
namespace {

const std::string kTag = "\t!!!\t[CtrlEU]:";

// A command that cannot be carried out; it stops the rest of its command text.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Holds _depth one higher while a command list runs. The destructor also runs on an exception, so
// a failed command cannot leave the count raised.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& _depth;
};

// Sets a path, counting an exception thrown by the element as a refusal.
bool trySet(IScriptObject& target, std::string_view path, const PopupValue& value) {
    try {
        return PropertyPath::set(target, path, value);
    } catch (const std::exception& e) {
        Log::write(kTag + "setting '" + std::string(path) + "' failed: " + e.what());
        return false;
    }
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

// There is no popup_group here, so only the top level is applied: onStart fills in values and
// goto=game ends the flow without showing a popup.
const std::string CtrlEU::kBuiltInScript =
    "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; str_country=null; "
    "int_agree=null; int_coppa=0; int_parental_check=0; goto=game;'";

CtrlEU::CtrlEU(IConsentHost& host, std::shared_ptr<IPopupStage> stage, bool loadPrev)
    : defaultSettingsData(kBuiltInScript), _host(host), _stage(std::move(stage)) {
    INS = this;
    if (loadPrev) {
        if (auto level = _host.loadLevel()) dicVal.load(std::move(*level));
        if (auto script = _host.loadDefaultSettingsData()) {
            defaultSettingsData = std::move(*script);
            _scriptStored = true;
        }
    }
    _registry.emplace("this", _stage->container());
}

// The frame callback captures this, so it must stop before the object goes. INS is cleared only if
// it still points here, since a later instance may have replaced it.
CtrlEU::~CtrlEU() {
    if (_framePass) _stage->stopFrames();
    if (INS == this) INS = nullptr;
}

// The part before the first underscore decides: btn_ok is a button. Other names have no kind and
// are skipped by buildElements, so no script element can be registered as "this" and displace the
// container.
std::optional<PopupElementKind> CtrlEU::kindOf(std::string_view elementName) {
    static const std::map<std::string, PopupElementKind, std::less<>> kinds = {
        {"ctrl", PopupElementKind::Ctrl},          {"pic", PopupElementKind::Picture},
        {"vec", PopupElementKind::Vector},         {"txt", PopupElementKind::Text},
        {"btn", PopupElementKind::Button},         {"scroll", PopupElementKind::Scroll},
        {"prtask", PopupElementKind::ParentsTask}, {"agebtns9", PopupElementKind::Age9Btn},
        {"agebtns20", PopupElementKind::Age20Btn},
    };
    const auto underscore = elementName.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const auto it = kinds.find(elementName.substr(0, underscore));
    return it == kinds.end() ? std::nullopt : std::optional(it->second);
}

template <class F>
void CtrlEU::run(F&& body) {
    // Calls may nest, as when an element hands over its commands while its popup is being built.
    // The inner run catches a command failure, so the outer work goes on.
    const PopupWorkBudget::Scope scope(_work);
    try {
        body();
    } catch (const PopupWorkBudget::Spent&) {
        // logged where it was spent
    } catch (const std::exception& e) {
        Log::write(kTag + "parseCmd: " + e.what());
    }
}

// ---- parsing -------------------------------------------------------------------------------

void CtrlEU::parse(const std::string& script) {
    // A script of 100,000 bytes may spend 400,000; one of up to 65,536 bytes gets the minimum of
    // 262,144.
    _work.setLimit(std::max(kMinWork, kWorkPerByte * script.size()));
    run([&] {
        // A script replaces the stored one only while no answer is held. Once int_agree has a
        // value, a new script still runs but is not saved.
        if (getVal("int_agree").isNothing()) {
            defaultSettingsData = script;
            _host.saveDefaultSettingsData(script);
            _scriptStored = true;
        }
        // Set before the top level is applied, because onStart may contain a goto and showPopup
        // does nothing until this is true.
        _parsed = true;
        const std::size_t split = script.find("popup_group");
        const std::string_view text(script);
        const std::string_view groupPart =
            split == std::string::npos ? std::string_view{} : text.substr(split);
        applyTopLevel(text.substr(0, split), groupPart);
        fitToScreen();
        if (groupPart.size() < 2) return;
        _popupGroup = PopupSyntax::parseObj(PopupSyntax::firstBraceBody(groupPart));
        // Tested again because onStart may have set int_agree. With an answer, the popups are only
        // kept for a later request; without one, the first in the group opens.
        if (!getVal("int_agree").isNothing()) return;
        if (_popupGroup.empty()) {
            Log::write(kTag + "findBody >> no key in arr ");
            return;
        }
        showPopup(_popupGroup.front().name);
    });
}

// The flag is taken from _scriptStored before parse, which may change it. It is reset afterwards
// so that later commands can overwrite held values again.
void CtrlEU::parseStored() {
    dicVal.keepHeldValues(!_scriptStored);
    parse(defaultSettingsData);
    dicVal.keepHeldValues(false);
}

void CtrlEU::applyTopLevel(std::string_view params, std::string_view groupPart) {
    // Parameters take effect in script order, onStart included. Its commands go through
    // parseCmdList, which catches their failures, so the parameters after it are still applied.
    for (const auto& [name, value] : PopupSyntax::parseParams(params)) {
        if (name == "onStart") {
            parseCmdList(value);
        } else if (!trySet(_stage->controller(), name, PopupValue::text(value))) {
            Log::write(kTag + "mainParse: no parameter in element ''->" + std::string(groupPart) + " " +
                       name);
        }
    }
}

// The stage is stretched to the screen without keeping its proportions; the container
// undoes that so popups keep their shape.
void CtrlEU::fitToScreen() {
    IScriptObject& box = _stage->container()->script();
    const auto number = [&box](std::string_view name) {
        return box.property(name).value_or(PopupValue()).toNumber();
    };
    const double screen = _host.screenAspect();
    // An aspect that is zero, negative or not finite is replaced by the stage's own, which makes
    // both scales equal.
    const double a = screen > 0 && std::isfinite(screen) ? screen : aspectStageWH;
    const double scaleY = number("scaleY") * _host.popupSize();
    // With aspectStageWH 1.5, a screen aspect of 2 and scaleY 1.2, scaleX is 1.2 * 1.5 / 2 = 0.9,
    // and an x of 100 becomes 90.
    const double scaleX = scaleY * aspectStageWH / a;
    box.setProperty("scaleY", PopupValue::number(scaleY));
    box.setProperty("scaleX", PopupValue::number(scaleX));
    box.setProperty("x", PopupValue::number(number("x") * scaleX));
}

// ---- popups --------------------------------------------------------------------------------

void CtrlEU::gotoPopup(const std::string& name) {
    // Requests from outside need run for the budget and error handling; commands are already
    // inside it and call showPopup directly.
    run([&] { showPopup(name); });
}

void CtrlEU::showPopup(const std::string& name) {
    if (!_parsed) return;
    _stage->showCover();
    if (!_framePass) {
        _framePass = true;
        _stage->startFrames([this] { runFramePass(); });
    }
    removeCurrentPopup();
    for (const auto& popup : _popupGroup) {
        if (popup.name == name) {
            // Copied because code reached while building could start a new parse, which replaces
            // _popupGroup.
            const std::string body = popup.body;
            _work.charge(body.size() + 1);
            buildElements(body);
            return;
        }
    }
    Log::write(kTag + "findBody >> no key in arr ");
}

void CtrlEU::buildElements(const std::string& body) {
    const std::uint64_t generation = _popupGeneration;
    for (const auto& [name, params] : PopupSyntax::parseObj(body)) {
        const auto kind = kindOf(name);
        if (!kind) continue;
        _work.charge(kElementCost);
        const auto element = _stage->makeElement(*kind, name);
        if (!element) continue;
        // Registered before its parameters are set, since one of them may run commands that
        // address this element by name.
        _registry[name] = element;
        for (const auto& [path, value] : PopupSyntax::parseParams(params)) {
            if (!trySet(element->script(), path, PopupValue::text(value))) {
                Log::write(kTag + "no parameter in element '" + name + "'->" + path);
            }
            // A command run by this element may have replaced the popup: stop building it.
            if (_popupGeneration != generation) return;
        }
    }
}

// The generation rises first, so a build or frame pass further up the stack knows to stop.
// Elements leave the registry before any is disposed: code run by a dispose can no longer find
// them, nor upset the loop over the map.
void CtrlEU::removeCurrentPopup() {
    ++_popupGeneration;
    std::vector<std::shared_ptr<IPopupElement>> removed;
    for (auto it = _registry.begin(); it != _registry.end();) {
        if (it->first == "this") {
            ++it;
        } else {
            removed.push_back(std::move(it->second));
            it = _registry.erase(it);
        }
    }
    for (const auto& element : removed) element->dispose();
    _stage->container()->dispose();
}

void CtrlEU::runFramePass() {
    run([this] { framePass(); });
}

// Elements are gathered as shared pointers first, because their commands may change the registry
// during the loop and drop its references. Once the popup has been replaced, the remaining ones
// are not called.
void CtrlEU::framePass() {
    const std::uint64_t generation = _popupGeneration;
    std::vector<std::shared_ptr<IPopupEnterFramable>> framables;
    for (const auto& [name, element] : _registry) {
        if (auto f = std::dynamic_pointer_cast<IPopupEnterFramable>(element))
            framables.push_back(std::move(f));
    }
    for (const auto& element : framables) {
        if (_popupGeneration != generation) return;
        const std::string commands = element->onEf();
        if (!commands.empty()) parseCmdList(commands);
    }
}

std::shared_ptr<IPopupElement> CtrlEU::element(std::string_view name) const {
    const auto it = _registry.find(name);
    return it == _registry.end() ? nullptr : it->second;
}

std::vector<std::string> CtrlEU::registeredNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _registry) names.push_back(entry.first);
    return names;
}

void CtrlEU::pressBtnMainPrivacy() {
    _host.showPrivacy();
}

void CtrlEU::pressBtnMainConsent() {
    // Set before the popup is built, so its elements' commands can already test it. ConsentServer
    // leaves this value out of the callback address.
    setVal("int_from_menu", PopupValue::whole(1));
    gotoPopup("popup_parents_flag");
}

void CtrlEU::endFlow() {
    ++_flowEnds;
    // A value the script has set is kept, even 0. The default must be in place before saveLevel so
    // that the saved record contains it.
    if (getVal("int_callback").isNothing()) setVal("int_callback", PopupValue::whole(1));
    _host.saveLevel(dicVal);
    _host.allFormsClosed();
    close();
}

// goto=game can lead here from inside a build or a frame pass; removeCurrentPopup raises the
// generation, which makes those loops return.
void CtrlEU::close() {
    if (_framePass) {
        _framePass = false;
        _stage->stopFrames();
    }
    removeCurrentPopup();
    _stage->hideCover();
}

// ---- commands ------------------------------------------------------------------------------

void CtrlEU::parseCmdList(std::string_view text) {
    run([&] { runList(text); });
}

void CtrlEU::parseCmd(std::string_view text) {
    run([&] { runCmd(text); });
}

// Depth also counts through popups, whose elements send their commands in while the outer list is
// still running. With kMaxDepth 32, the 33rd nested list is dropped. The charge of 1 gives even an
// empty list a cost.
void CtrlEU::runList(std::string_view text) {
    if (_depth >= kMaxDepth) {
        Log::write(kTag + "parseCmd: commands nested too deep");
        return;
    }
    const DepthGuard depth(_depth);
    _work.charge(1);
    runPieces(text);
}

// Pieces are cut again until a single one is left, which runs as a command. With an unclosed '[',
// the text is dropped before any of it runs.
void CtrlEU::runPieces(std::string_view text) {
    const auto pieces = CommandText::cut(text);
    if (!pieces) {
        Log::write(kTag + "parseCmdList: no ']' in '" + std::string(text) + "'");
        return;
    }
    if (pieces->size() == 1) {
        runCmd(text);
        return;
    }
    for (std::string_view piece : *pieces) runPieces(piece);
}

// Each character of a command text is charged once: an if-block's text when its own commands run.
void CtrlEU::runCmd(std::string_view text) {
    if (CommandText::isBlank(text)) return;
    const std::size_t open = text.find('[');
    const std::size_t close =
        open == std::string_view::npos ? open : PopupSyntax::matching(text, open, '[', ']');
    if (close == std::string_view::npos) {
        _work.charge(text.size() + 1);
        runSimple(text);
        return;
    }
    const std::string_view block = text.substr(open + 1, close - open - 1);
    // Without an if, the brackets only wrap one command; the text around them is ignored.
    if (text.find("if") == std::string_view::npos) {
        _work.charge(text.size() + 1);
        runSimple(block);
        return;
    }
    // In if(int_age>=16)[goto=game;] the text has 27 characters and the block 10, so 18 are
    // charged here; the block is charged only if the condition holds.
    _work.charge(text.size() - block.size() + 1);
    const std::size_t from = text.find('(');
    const std::size_t to =
        from == std::string_view::npos ? from : PopupSyntax::matching(text, from, '(', ')');
    const std::string_view condition =
        to == std::string_view::npos ? std::string_view{} : text.substr(from + 1, to - from - 1);
    if (holds(condition)) runList(block);
}

void CtrlEU::runSimple(std::string_view text) {
    if (CommandText::isBlank(text)) return;
    // Even save needs an '=', though its right side is unused: a bare save is logged and dropped.
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        Log::write(kTag + "parseCmd: no '=' in '" + std::string(text) + "'");
        return;
    }
    const std::string_view target = CommandText::wordBefore(text, eq);
    const std::string_view word = CommandText::wordAfter(text, eq + 1);
    if (target == "save" || target == "goto" || target == "tr" || target == "btnMainConsent") {
        runStatic(target, word);
    } else {
        assign(target, operand(word));
    }
}

void CtrlEU::runStatic(std::string_view target, std::string_view word) {
    if (target == "save") {
        _host.saveLevel(dicVal);
    } else if (target == "goto") {
        if (word == "game") {
            endFlow();
        } else if (word == "privacy") {
            _host.showPrivacy();
        } else {
            showPopup(std::string(word));
        }
    } else if (target == "tr") {
        std::string line = "\t";
        line.append(word).append(" = ").append(operand(word).textForm());
        Log::write(line);
    } else {
        const double scale = operand(word).toNumber();
        // Checked before both uses, so a word that is no number changes neither the button nor
        // int_btn_consent. A refusal by the controller, however, does not prevent the value from
        // being stored.
        if (std::isnan(scale))
            throw CommandFailure("btnMainConsent needs a number, not '" + std::string(word) + "'");
        trySet(_stage->controller(), "btnMainConsent.scaleX", PopupValue::number(scale));
        setVal("int_btn_consent", PopupValue::number(scale));
    }
}

// pic_a.alpha=0 sets alpha on the element pic_a. If no element has the name before the dot, the
// value goes into the table under the rest: menu.int_age=5 stores int_age.
void CtrlEU::assign(std::string_view target, const PopupValue& value) {
    const std::size_t dot = target.find('.');
    if (dot == std::string_view::npos) {
        setVal(target, value);
        return;
    }
    const std::string_view path = target.substr(dot + 1);
    const auto element = this->element(target.substr(0, dot));
    if (!element) {
        setVal(path, value);
    } else if (!trySet(element->script(), path, value)) {
        throw CommandFailure("no parameter in element '" + std::string(target.substr(0, dot)) + "'->" +
                             std::string(path));
    }
}

// The order of the tests matters: numbers come before the search for a dot, so 0.5 is not split
// into element and path, and str_a.b stays the text "a.b". A cmd_ word gets a closing ';': cmd_x
// gives "x;".
PopupValue CtrlEU::operand(std::string_view word) {
    if (word == "true" || word == "false") return PopupValue::boolean(word == "true");
    if (!word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '.')) {
        return PopupValue::number(PopupValue::parseNumber(word));
    }
    if (startsWith(word, "str_")) return PopupValue::text(std::string(word.substr(4)));
    if (startsWith(word, "cmd_")) return PopupValue::text(std::string(word.substr(4)) + ";");
    const std::size_t dot = word.find('.');
    if (dot == std::string_view::npos) return getVal(word);
    const std::string_view path = word.substr(dot + 1);
    const auto element = this->element(word.substr(0, dot));
    if (!element) return getVal(path);
    auto value = PropertyPath::get(element->script(), path);
    if (!value) {
        throw CommandFailure("no parameter in element '" + std::string(word.substr(0, dot)) + "'->" +
                             std::string(path));
    }
    return *value;
}

// == and != compare text, so int_agree==null holds while the table has neither int_agree nor an
// entry named null. The other operators compare numbers: 9>=16 fails, although as text "9" sorts
// after "16".
bool CtrlEU::holds(std::string_view condition) {
    const auto parts = CommandText::splitCondition(condition);
    if (!parts) {
        Log::write(kTag + "parseCmd: no operator in condition '" + std::string(condition) + "'");
        return false;
    }
    const PopupValue left = operand(parts->left);
    const PopupValue right = operand(parts->right);
    if (parts->op == "==") return left.textForm() == right.textForm();
    if (parts->op == "!=") return left.textForm() != right.textForm();
    // Nothing reads as the text "null", which is no number: every comparison with it fails.
    const auto number = [](const PopupValue& v) { return v.isNothing() ? std::nan("") : v.toNumber(); };
    const double l = number(left);
    const double r = number(right);
    if (parts->op == ">=") return l >= r;
    if (parts->op == "<=") return l <= r;
    if (parts->op == ">") return l > r;
    return l < r;
}

}  // namespace tov
