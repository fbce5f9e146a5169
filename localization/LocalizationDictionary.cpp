/*
 * Turns the text of one table into a map from key to text and answers lookups from it, asking a
 * second dictionary of the same class when it has no text to give. parseAndFillDic() replaces the
 * map in one pass, and reserveDictionary() runs the same parser on the fallback. checkForError()
 * looks at this dictionary's own map, so a text that only the reserve holds is still reported as
 * absent. Problems are logged and the work goes on with what was read.
 */
#include "localization/LocalizationDictionary.h"

#include <algorithm>

#include "localization/Utf8.h"
#include "platform/core/Log.h"

namespace tov {
namespace {

void logError(std::string_view message) {
    std::string line(LocalizationDictionary::kLogPrefix);
    line.append(message);
    Log::write(line);
}

// Short lines are counted in UTF-16 units, as the table rules state them.
bool isShortLine(std::string_view line) {
    // UTF-8 spends at least one byte on each UTF-16 unit, so 4 bytes or fewer settle it without
    // counting. Empty lines count as short, which is what lets the caller use front().
    return line.size() <= 4 || Utf8::utf16Length(line) <= 4;
}

}  // namespace

void LocalizationDictionary::parseAndFillDic(std::string_view text) {
    _dictionary.clear();
    if (text.empty()) {
        logError("text table is empty");
        return;
    }
    if (text.find('\n') == std::string_view::npos) logError("text table has no line ends");
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (isShortLine(line) || line.front() == '/' || line.front() == ' ') continue;
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            logError("sign '=' not exist in line:" + std::to_string(lineNumber));
            continue;
        }
        // The last unit of the line is its CR; a whole character goes, never half of one.
        std::size_t valueEnd = std::max(Utf8::lastCharStart(line), equals + 1);
        // For "PLAY=Go" and its CR, the sign is at 4 and the last character at 7, so the value is
        // the 2 bytes from 5. With nothing after the sign, valueEnd is held at equals + 1 and the
        // length is 0 instead of wrapping round.
        std::string value(line.substr(equals + 1, valueEnd - equals - 1));
        std::replace(value.begin(), value.end(), '\\', '\n');
        // A key that comes twice keeps its last value.
        _dictionary.insert_or_assign(std::string(line.substr(0, equals)), std::move(value));
    }
}

std::optional<std::string> LocalizationDictionary::getTxt(const std::string& key) const {
    auto found = _dictionary.find(key);
    if (found != _dictionary.end() && !found->second.empty()) return found->second;
    logError("::getTxt text is absent: " + key);
    if (_reserveDictionary) return _reserveDictionary->getTxt(key);
    if (found != _dictionary.end()) return found->second;
    return std::nullopt;
}

void LocalizationDictionary::reserveDictionary(const PackagedTable& table) {
    // The reserve has no reserve of its own, so a lookup goes at most one step down.
    if (!_reserveDictionary) _reserveDictionary = std::make_unique<LocalizationDictionary>();
    _reserveDictionary->parseAndFillDic(table.readText());
}

void LocalizationDictionary::checkForError(const std::vector<std::string>& expectedKeys) const {
    auto firstIndex = [&](const std::string& name) {
        return std::find(expectedKeys.begin(), expectedKeys.end(), name) - expectedKeys.begin();
    };
    for (auto i = static_cast<std::ptrdiff_t>(expectedKeys.size()) - 1; i >= 0; --i) {
        const auto& name = expectedKeys[static_cast<std::size_t>(i)];
        // For A, B, A the entry at index 2 has its first place at 0 and is logged; the first A is
        // not.
        if (firstIndex(name) < i) logError("same constant value: " + name + " " + name);
    }
    for (auto it = expectedKeys.rbegin(); it != expectedKeys.rend(); ++it) {
        auto found = _dictionary.find(*it);
        if (found == _dictionary.end() || found->second.empty()) logError("text absent for constant: " + *it);
    }
    for (const auto& [key, value] : _dictionary) {
        if (std::find(expectedKeys.begin(), expectedKeys.end(), key) == expectedKeys.end()) {
            logError("useless text: " + key);
        }
    }
}

}  // namespace tov
